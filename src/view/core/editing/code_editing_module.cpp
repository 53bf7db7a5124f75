/*
 * Routes the paste-code and re-indent commands to the code edits. Each needs a caret and a
 * successful undo step before the chapter changes, and the command counts as handled even when
 * nothing is done.
 */
#include "view/core/editing/code_editing_module.h"

#include "platform/clipboard.h"
#include "view/core/editing/code_editing.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_subsystems.h"

namespace zerrin {

bool CodeEditingModule::OnCommand(int id) {
  if (id != command::kPasteCode && id != command::kReindentCode) return false;
  if (!page_.chapter().currentBlock) return true;
  if (!editing_.RecordUndoStep()) return true;
  if (id == command::kPasteCode)
    PasteCode(page_.chapter(), clipboard_.Text(), page_.geometry());
  else
    ReindentCode(page_.chapter(), page_.geometry());
  return true;
}

}  // namespace zerrin
