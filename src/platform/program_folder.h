#pragma once
// Where the program keeps its folder (settings, pictures, the library) when none is given, and
// how that folder is laid out from the template that comes with the program. A build or an
// installed program never keeps the reader's books beside its executable: rebuilding or
// upgrading it leaves the library alone.

#include <string>

#include "platform/result.h"

namespace zerrin {

// The user's program folder, ending with "/": $XDG_DATA_HOME/zerrin/, or
// $HOME/.local/share/zerrin/ when XDG_DATA_HOME is unset or not an absolute path (as the XDG
// base directory rules say). Empty when neither is known.
std::u16string UserProgramFolder(const char* xdgDataHome, const char* home);

// The template that comes with the program, ending with "/": the executable's own folder when it
// holds control/ (a build), else share/zerrin/ beside the executable's bin/ folder (an installed
// program). Empty when there is neither.
std::u16string TemplateFolder(const std::u16string& executableFolder);

// Lays out `folder` from `templateFolder` (which may be empty: then only the folders are made).
// Every file under the template's control/ that `folder` lacks is copied, so a newer program's
// pictures arrive; nothing already there is replaced, so the reader's settings and whatever the
// program changed stay. On the first start (no control/ yet) the template's library comes along
// too, which carries over a library kept in a build folder by an older program. The library
// folder is made when missing. Fails only when the folders cannot be made.
Status SeedProgramFolder(const std::u16string& templateFolder, const std::u16string& folder);

}  // namespace zerrin
