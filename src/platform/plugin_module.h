#pragma once
// A shared object of ours opened at run time, for a service whose libraries are heavy (speech,
// HTTP): a command that never uses the service never loads them.
//
// The file is looked for beside the executable, then in the folder the build names as
// ZERRIN_MODULE_DIR (the installed place). An opened module stays loaded until the process ends.

#include <string>

#include "platform/result.h"

namespace zerrin {

// The address of `symbol` in the module file `fileName` (e.g. "zerrin_http.so"), opening the
// module on the first call; Unavailable, with the loader's reason, when it cannot be opened or
// lacks the symbol. Safe from any thread.
Result<void*> ModuleSymbol(const std::string& fileName, const char* symbol);

}  // namespace zerrin
