/*
 * Writes the chapter's code as a coloured page to the program folder's path and asks the desktop
 * to open it, passing along the paragraph that holds the current block.
 */
#include "view/core/export/code_page_export.h"

#include "codecolour/code_page.h"
#include "platform/desktop_shell.h"
#include "view/core/page/page_controller.h"

namespace zerrin {

void CodePageExport::WriteAndOpen() {
  if (!page_) return;
  const Chapter& chapter = page_->chapter();
  if (!chapter.root) return;
  const chunk* paragraph = chapter.currentBlock;
  while (paragraph && paragraph->parent && paragraph->parent != chapter.root.get()) paragraph = paragraph->parent;
  // A block whose parent chain ends anywhere but at the root gives no paragraph.
  if (paragraph && paragraph->parent != chapter.root.get()) paragraph = nullptr;
  const std::u16string page = CodePage(*chapter.root, paragraph, colours_, words_);
  const std::u16string path = CodePagePath(page_->programFolder());
  if (Status written = WriteCodePage(path, page); !written.ok()) {
    page_->window().Report(written.error());
    return;
  }
  // The browser reports its own troubles; the page asks nothing more of it.
  (void)shell_.OpenFile(path);
}

}  // namespace zerrin
