#pragma once
// The page's commands for program source: paste code (from the clipboard) and re-indent the
// code block, acting on the chapter on the page. Interface thread only.

#include "view/core/page/page_module.h"

namespace zerrin {

class Clipboard;
class PageController;

class CodeEditingModule final : public PageModule {
 public:
  // Both must outlive the module.
  CodeEditingModule(PageController& page, Clipboard& clipboard) : page_(page), clipboard_(clipboard) {}
  std::string_view Name() const override { return "code editing"; }
  bool OnCommand(int id) override;

 private:
  PageController& page_;
  Clipboard& clipboard_;
};

}  // namespace zerrin
