#pragma once
// The main window's geometry rules as plain functions: docking to a screen edge and sliding in
// and out of sight, the full-screen rectangle, the size a dropped picture is measured at, and
// the splitter's collapse button.

namespace zerrin {

struct FrameRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const FrameRect&) const = default;
};

struct ScreenMetrics {
  int width = 0;
  int height = 0;
  int taskbarHeight = 30;
  int edgeSize = 2;    // the 3-D edge height
  int stripWidth = 4;  // the part of a hidden window that stays on screen
};

enum DockSide { kDockOff = 0, kDockTop = 1, kDockBottom = 2, kDockLeft = 3, kDockRight = 4 };

// While the window is moved to `proposed` with the cursor at (x, y): the rectangle it snaps to
// and the side it docks at. Away from the edges (or with docking off) both stay as they were.
struct DockResult {
  FrameRect rect;
  int side = kDockOff;
};
DockResult DockWhileMoving(int side, int x, int y, FrameRect proposed, const ScreenMetrics& screen);

// One slide step of a docked window: into view or out of it, a whole window size at a time and
// clamped at the end position (done), then the left edge moved 5 pixels further.
struct SlideResult {
  FrameRect rect;
  bool done = false;
};
SlideResult SlideStep(int side, bool intoView, FrameRect rect, const ScreenMetrics& screen);

// The frame rectangle that puts the page view (`view`, inside the frame `frame`) exactly over
// the screen; the screen itself when that would be smaller than it.
FrameRect FullScreenRect(FrameRect frame, FrameRect view, const ScreenMetrics& screen);

// The size a picture of w x h is shown at: scaled down by a whole quotient when it is larger
// than the screen and `scale` is set.
struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};
PictureSize MeasuredPictureSize(int w, int h, const ScreenMetrics& screen, bool scale);
// Whether a dropped file is a picture, by its extension.
bool IsPictureFileName(const char16_t* begin, const char16_t* end);

// The splitter's collapse button: direction 1 collapses the first column to its minimum, 2
// widens it to the whole width (3 and 4 the same for rows); a second click restores it.
class SplitterCollapse {
 public:
  int direction() const { return direction_; }
  bool collapsed() const { return collapsed_; }
  // A right click on the bar: 1 <-> 2, 3 <-> 4.
  void SwapDirection();
  // The first pane's new size after a click on the button, given its current size and the
  // whole client size.
  int Toggle(int currentSize, int minimum, int clientSize);
  // Where the button lies on a splitter of `width` x `height` whose first pane is `firstSize`.
  FrameRect ButtonRect(int firstSize, int width, int height) const;

 private:
  int direction_ = 1;
  bool collapsed_ = false;
  int savedSize_ = 10;
  int savedMinimum_ = 0;
};

}  // namespace zerrin
