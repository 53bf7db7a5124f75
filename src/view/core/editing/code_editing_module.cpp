#include "view/core/editing/code_editing_module.h"

#include "platform/clipboard.h"
#include "view/core/editing/code_editing.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"

namespace zerrin {

bool CodeEditingModule::OnCommand(int id) {
  switch (id) {
    case command::kPasteCode: PasteCode(page_.chapter(), clipboard_.Text(), page_.geometry()); return true;
    case command::kReindentCode: ReindentCode(page_.chapter(), page_.geometry()); return true;
    default: return false;
  }
}

}  // namespace zerrin
