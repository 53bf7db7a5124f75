#pragma once
// The page's commands for program source: paste code (from the clipboard) and re-indent the
// code block, acting on the chapter on the page. Interface thread only.

#include "view/core/page/page_module.h"

namespace zerrin {

class Clipboard;
class PageController;
class PageEditing;

class CodeEditingModule final : public PageModule {
 public:
  // All three must outlive the module. Each command is an edit like typing: `editing` stops
  // reading aloud and keeps the undo step before the chapter changes.
  CodeEditingModule(PageController& page, Clipboard& clipboard, PageEditing& editing)
      : page_(page), clipboard_(clipboard), editing_(editing) {}
  std::string_view Name() const override { return "code editing"; }
  bool OnCommand(int id) override;

 private:
  PageController& page_;
  Clipboard& clipboard_;
  PageEditing& editing_;
};

}  // namespace zerrin
