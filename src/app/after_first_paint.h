#pragma once
// Work that the window's first frame need not wait for: `task` runs once, on the next turn of
// the event loop after `widget` has first been painted (and the frame put on screen), or after
// a short while if the widget is never painted (a window kept hidden). Nothing runs when the
// widget is destroyed first.

#include <functional>

class QWidget;

namespace zerrin {

void RunAfterFirstPaint(QWidget& widget, std::function<void()> task);

}  // namespace zerrin
