#pragma once
// Which names from an update may become files under the program folder. Package paths of the
// update list ("IMG\背景\古风.zip") and entry names of a package's archive are outside text: a
// name is accepted only as a plain relative path that stays inside its folder.

#include <string>
#include <string_view>

#include "platform/result.h"

namespace zerrin {

// `name` as a "/"-separated relative path; "\" and "/" both separate. Refused: an empty name,
// a leading separator (absolute), a ":" anywhere (drive letters and the like), "." and ".."
// components, empty components, NUL and control characters, and a component longer than the
// file system's 255 bytes. The error's message names the path.
Result<std::u16string> SafeRelativePath(std::u16string_view name);

// Why an update may not write `relative` (a SafeRelativePath result, relative to the program
// folder), or empty when it may. An update brings program data only: the executable, the user's
// settings (recent folders among them), colours, bookmarks, the search cache, the update list
// and the library are the user's or the program's own and are never replaced. Names compare
// with ASCII letters folded, as a list written for another system may spell them.
std::u16string ProtectedTarget(std::u16string_view relative);

// The name of an archive entry as text: UTF-8 when the archive says so or the bytes are valid
// UTF-8, otherwise the Chinese code page that archives made on Chinese systems use.
std::u16string ZipEntryName(std::string_view stored, bool markedUtf8);

}  // namespace zerrin
