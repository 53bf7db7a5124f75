#pragma once
// The update list "control/TempUpdate.txt": text in the Chinese code page. Line 1 is not used,
// line 2 holds the download page's address up to its first "-", and every further line names
// one package as "kind-path", the path relative to the program folder with "\" between folders.
// Which packages the update dialog offers follows from the kind:
//   0      while the package's target (its path without a final ".zip", in any case) is missing
//   1      always
//   other  never

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

class FileSystem;

struct PackageLine {
  int kind = 0;        // the number at the start of the line's first field, 0 when there is none
  std::u16string path; // the line's second field, as written
};

struct UpdateList {
  std::u16string downloadPage;
  std::vector<PackageLine> packages;  // in list order
};

std::u16string UpdateListPath(std::u16string_view programFolder);

UpdateList ParseUpdateList(std::string_view bytes);
// NotFound when the program folder has no update list.
Result<UpdateList> ReadUpdateList(FileSystem& files, std::u16string_view programFolder);

// The package paths the update dialog offers, in list order. A kind-0 package whose path is not
// a safe relative path is offered without looking outside the program folder; installing it is
// refused.
std::vector<std::u16string> OfferedPackages(const UpdateList& list, FileSystem& files,
                                            std::u16string_view programFolder);

}  // namespace zerrin
