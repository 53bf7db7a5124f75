#pragma once
// Command numbers shared by the windows. Menus, shortcuts and drawn buttons send these numbers
// to their window's dispatch function; the numbers themselves are the commands' identities.

namespace zerrin::command {

inline constexpr int kAbout = 57664;        // the About dialog
inline constexpr int kPreferences = 33408;  // the preferences dialog
inline constexpr int kClose = 33437;        // close the main window (shut-down)

}  // namespace zerrin::command
