#pragma once
// The process-wide values the whole program reads: the page and window size, the taskbar, the name on
// the window and the lock password. One instance lives in the shell (ShellLifecycle) for the
// whole process; windows and dialogs get it by reference. Only the user-interface thread writes it.

#include <cstdint>
#include <string>

namespace zerrin {

inline constexpr char16_t kProductName[] = u"Zerrin";
inline constexpr char16_t kInitialLockPassword[] = u"708391";
inline constexpr int kTaskbarFallback = 30;

struct ProcessValues {
  std::u16string DisplayName = kProductName;
  std::u16string LockPassword = kInitialLockPassword;
  int PageWidth = 1000;
  int PageHeight = 0;  // the screen height until start-up measures it
  std::int16_t WindowMode = 1;
  int TaskbarHeight = kTaskbarFallback;
};

// The primary screen as start-up measures it: its full size and the height of the area left by
// the desktop's panels.
struct ScreenGeometry {
  int width = 0;
  int height = 0;
  int availableHeight = 0;
};

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The height the desktop's panels take from the screen; 30 when they take none (no panel, or a
// panel at a side edge), as when there is no taskbar window at all.
int TaskbarHeightFor(const ScreenGeometry& screen);

// Window mode 1, the only one the program runs in: PageWidth 1000 and the full height above the
// taskbar (TaskbarHeight must already be measured).
void ApplyWindowMode(ProcessValues& values, const ScreenGeometry& screen);

// Where the main window stands: PageWidth x PageHeight at the top of the screen, horizontally
// centred with integer division (a page wider than the screen starts left of it).
WindowRect MainWindowRect(const ProcessValues& values, const ScreenGeometry& screen);

}  // namespace zerrin
