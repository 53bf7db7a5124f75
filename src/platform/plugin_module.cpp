#include "platform/plugin_module.h"

#include <dlfcn.h>

#include <mutex>
#include <vector>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {

Result<void*> ModuleSymbol(const std::string& fileName, const char* symbol) {
  static std::mutex lock;  // dlerror's text is per thread, the search below is not worth racing
  const std::lock_guard<std::mutex> hold(lock);
  // Beside the executable in the build's program folder; under lib/zerrin/ of an installed one.
  const std::u16string bin = ExecutableFolder();
  const std::u16string name = PathFromBytes(fileName);
  std::vector<std::string> places = {PathToBytes(JoinPath(bin, name)), PathToBytes(JoinPath(bin + u"../lib/zerrin", name))};
#ifdef ZERRIN_MODULE_DIR
  places.push_back(PathToBytes(JoinPath(PathFromBytes(ZERRIN_MODULE_DIR), name)));
#endif
  std::string why;
  for (const std::string& path : places) {
    // Opened again, dlopen hands back the same module.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (why.empty()) why = ::dlerror();
      continue;
    }
    if (void* address = ::dlsym(module, symbol)) return address;
    why = ::dlerror();
  }
  return Error{ErrorCode::Unavailable, u"无法加载组件 " + Utf8ToWide(fileName) + u"：" + Utf8ToWide(why)};
}

}  // namespace zerrin
