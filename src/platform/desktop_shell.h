#pragma once
// What the logic asks of the desktop: open a file with its default program, open an address in
// the browser, show a file in the file manager, and the places the user's files live.
//
// Paths are "/"-separated wide strings. No implementation turns a path or an address into a
// command line: they are handed over as data, so no text from a novel or a web page can run a
// command. Threads: the interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

class DesktopShell {
 public:
  virtual ~DesktopShell() = default;
  // NotFound when the file is missing; Unavailable when the desktop could not open it.
  virtual Status OpenFile(std::u16string_view path) = 0;
  // Only http, https and mailto addresses are opened (Refused otherwise, InvalidArgument when
  // the text is no address at all); Unavailable when the desktop could not open it.
  virtual Status OpenAddress(std::u16string_view address) = 0;
  // Shows the file selected in the file manager, or at least opens its folder.
  // NotFound when the file is missing.
  virtual Status RevealFile(std::u16string_view path) = 0;
  // The user's desktop folder, else the home folder; ends with "/".
  virtual std::u16string DesktopFolder() const = 0;
  // The root path of every mounted volume the user can browse, each ending with "/", sorted.
  virtual std::vector<std::u16string> MountedVolumes() const = 0;
};

}  // namespace zerrin
