#pragma once
// Input to the page as plain values: the window turns its toolkit's events into these, so the
// page controller and its modules are driven the same way by the window and by tests.

#include <string>

namespace zerrin {

// Client pixels of the page, y growing downwards.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

enum class MouseButton { Left, Right, Middle };

// The keys the page reacts to; everything else arrives as text.
enum class PageKey { Other, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete, Backspace, Enter, Escape };

struct KeyInput {
  PageKey key = PageKey::Other;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// One wheel notch is 120 units of delta; a turn towards the user (down) is negative.
inline constexpr int kWheelNotch = 120;

}  // namespace zerrin
