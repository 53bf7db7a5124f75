#pragma once
// The page's HTML export: the code of the chapter on the page as a coloured web page, written
// to "code.html" in the program folder and handed to the desktop to open (normally in the web
// browser). The page does not wait for the browser. Interface thread only.

#include <string>

#include "codecolour/code_words.h"
#include "codecolour/colour_settings.h"
#include "view/core/page/page_subsystems.h"

namespace zerrin {

class DesktopShell;
class PageController;

class CodePageExport final : public HtmlExport {
 public:
  // `colours` and `shell` must outlive the export; the page is attached once it exists.
  CodePageExport(const ColourSettings& colours, DesktopShell& shell)
      : colours_(colours), shell_(shell), words_(CodeWordTables::Standard()) {}
  void Attach(PageController& page) { page_ = &page; }

  // Without a chapter on the page nothing is written. A file that cannot be written is reported
  // through the page's window and not opened.
  void WriteAndOpen() override;

 private:
  const ColourSettings& colours_;
  DesktopShell& shell_;
  PageController* page_ = nullptr;
  // Own functions learned by one export stay known to the next, as on the page.
  CodeWordTables words_;
};

}  // namespace zerrin
