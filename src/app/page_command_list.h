#pragma once
// The page's commands as the menus and keys offer them: names, keys and which menu. The page
// answers them itself (the main window hands every command to the page first), so their entries
// here only make them reachable; a command the page does not take does nothing.

#include "app/command_table.h"

namespace zerrin {

// The selection-mode item of the page menu, by the mode's state.
std::u16string SelectionModeItem(bool selectionMode);

void AddPageCommands(CommandTable& table);

}  // namespace zerrin
