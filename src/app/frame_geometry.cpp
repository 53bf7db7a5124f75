/*
 * Geometry functions over FrameRect and ScreenMetrics: snapping to an edge while the window is
 * dragged, sliding a docked window step by step, the full-screen placement, picture scaling,
 * picture extensions, and the splitter's collapse button. SplitterCollapse is the only part with
 * state, which its Toggle calls carry from one click to the next.
 */
#include "app/frame_geometry.h"

#include <algorithm>
#include <string>

namespace zerrin {

DockResult DockWhileMoving(int side, int x, int y, FrameRect r, const ScreenMetrics& s) {
  if (side == kDockOff) return {r, side};
  const int h = r.height();
  const int w = r.width();
  // The bottom of the usable area is the screen height less the taskbar, for example 1080 - 30 =
  // 1050.
  const int above = s.height - s.taskbarHeight;
  // Top is tested before bottom, left and right, so a cursor in a corner docks at the top or
  // bottom. A top dock keeps the width and horizontal place and lifts the frame by the edge size.
  if (y <= 20) {
    r.top = -s.edgeSize;
    r.bottom = h - s.edgeSize;
    return {r, kDockTop};
  }
  if (y >= above - 20) {
    r.top = above - h;
    r.bottom = above;
    return {r, kDockBottom};
  }
  // Left and right docks keep only the width and run from just above the screen down to the
  // taskbar.
  if (x < 20) return {FrameRect{0, -s.edgeSize, w, above}, kDockLeft};
  if (x >= s.width - 20) return {FrameRect{s.width - w, -s.edgeSize, s.width, above}, kDockRight};
  return {r, side};
}

SlideResult SlideStep(int side, bool intoView, FrameRect r, const ScreenMetrics& s) {
  if (side == kDockOff) return {r, true};
  const int h = r.height();
  const int w = r.width();
  const int above = s.height - s.taskbarHeight;
  bool done = false;
  // Moves `value` by `step` towards `limit`, stopping there.
  const auto towards = [&](int value, int step, int limit) {
    const int moved = value + step;
    // Reaching or passing the limit clamps to it and sets done; a step of zero (a zero-sized
    // window) never finishes.
    if ((step < 0 && moved <= limit) || (step > 0 && moved >= limit)) {
      done = true;
      return limit;
    }
    return moved;
  };
  FrameRect n = r;
  switch (side) {
    case kDockTop:
      if (intoView) n.top = towards(r.top, h, -s.edgeSize), n.bottom = n.top + h;
      else n.bottom = towards(r.bottom, -h, s.stripWidth), n.top = n.bottom - h;
      break;
    case kDockBottom:
      if (intoView) n.top = towards(r.top, -h, s.height - h), n.bottom = n.top + h;
      else n.top = towards(r.top, h, s.height - s.stripWidth), n.bottom = n.top + h;
      break;
    case kDockLeft:
      n.right = intoView ? towards(r.right, w, w) : towards(r.right, -w, s.stripWidth);
      n.left = n.right - w, n.top = -s.edgeSize, n.bottom = above;
      break;
    case kDockRight:
      n.left = intoView ? towards(r.left, -w, s.width - w) : towards(r.left, w, s.width - s.stripWidth);
      n.right = n.left + w, n.top = -s.edgeSize, n.bottom = above;
      break;
    default: return {r, true};
  }
  // The nudge comes after clamping, so even a finished step moves the left edge off its limit.
  n.left += intoView ? 5 : -5;
  return {n, done};
}

FrameRect FullScreenRect(FrameRect f, FrameRect v, const ScreenMetrics& s) {
  const FrameRect rect{f.left - v.left, f.top - v.top, f.right + s.width - v.right, f.bottom + s.height - v.bottom};
  // For example, a frame {0,0,800,600} with the view at {4,40,796,596} on a 1920x1080 screen gives
  // {-4,-40,1924,1084}. That rectangle is larger than the screen and is kept.
  if (rect.width() < s.width || rect.height() < s.height) return FrameRect{0, 0, s.width, s.height};
  return rect;
}

PictureSize MeasuredPictureSize(int w, int h, const ScreenMetrics& s, bool scale) {
  if (scale && s.width > 0 && s.height > 0 && (w > s.width || h > s.height)) {
    // The quotient is an integer. 3000x1000 on 1920x1080 gives max(1,0) = 1, so the picture is not
    // scaled; 4000x1000 gives 2, so 2000x500, which is still wider than the screen.
    const int r = std::max(w / s.width, h / s.height);
    if (r > 1) return {w / r, h / r};
  }
  return {w, h};
}

bool IsPictureFileName(const char16_t* begin, const char16_t* end) {
  std::u16string name(begin, end);
  const std::size_t dot = name.rfind(u'.');
  // A name with no dot is compared whole. Only ASCII capitals are lowered.
  std::u16string extension = dot == std::u16string::npos ? name : name.substr(dot + 1);
  for (char16_t& c : extension)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (const char16_t* known : {u"png", u"jpeg", u"jpg", u"bmp", u"gif", u"tif"})
    if (extension == known) return true;
  return false;
}

void SplitterCollapse::SwapDirection() {
  // Indexed by direction: 0 stays 0, 1 and 2 swap, 3 and 4 swap. Values outside 0 to 4 are left
  // unchanged.
  static constexpr int kSwapped[] = {0, 2, 1, 4, 3};
  if (direction_ >= 0 && direction_ <= 4) direction_ = kSwapped[direction_];
}

int SplitterCollapse::Toggle(int currentSize, int minimum, int clientSize) {
  // Direction 0 leaves the size unchanged and the collapsed state untouched.
  if (direction_ == 0) return currentSize;
  if (collapsed_) {
    collapsed_ = false;
    // A restore ignores the current arguments and returns the size saved at the collapse.
    return savedSize_;
  }
  collapsed_ = true;
  savedSize_ = currentSize;
  savedMinimum_ = minimum;
  // Directions 1 and 3 shrink the pane to its minimum; 2 and 4 give it the whole client size.
  return direction_ == 1 || direction_ == 3 ? minimum : clientSize;
}

FrameRect SplitterCollapse::ButtonRect(int firstSize, int width, int height) const {
  // Directions 1 and 2 give an 8x50 button just right of the first pane, centred vertically. Any
  // other direction, 0 included, gives a 50x8 button just below it, centred horizontally.
  if (direction_ == 1 || direction_ == 2) return {firstSize + 2, height / 2 - 25, firstSize + 10, height / 2 + 25};
  return {width / 2 - 25, firstSize + 2, width / 2 + 25, firstSize + 10};
}

}  // namespace zerrin
