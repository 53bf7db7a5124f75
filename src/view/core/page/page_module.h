#pragma once
// A subsystem that acts on the page (the button bars, editing, reading aloud, search, layers,
// export) joins the page controller as a module: it sees the input first, in the order the
// modules were added, and adds what it draws to the reading screen. A module takes an input by
// returning true; the first that takes it ends the routing, and input no module takes goes to
// the screen on display. Interface thread only.

#include <optional>
#include <string_view>

#include "view/core/layout/page_input.h"

namespace zerrin {

struct ReadingScreen;

class PageModule {
 public:
  virtual ~PageModule() = default;
  // A short name for logs and tests ("bars", "editing", ...).
  virtual std::string_view Name() const = 0;

  virtual bool OnClick(Point /*at*/, MouseButton /*button*/) { return false; }
  virtual void OnRelease(Point /*at*/, MouseButton /*button*/) {}
  // Every module sees every move (hover looks); `at` is none when the mouse left the page.
  virtual void OnMouseMove(std::optional<Point> /*at*/) {}
  // The view's first update: build the bars now; then show the library page.
  virtual void OnBuildBars() {}
  virtual void OnShowLibraryPage() {}
  // Another chapter (or a new, empty one) went onto the chapter page.
  virtual void OnChapterLoaded() {}
  // The page changed size (the window, or the window-width switch).
  virtual void OnPageResized(int /*width*/, int /*height*/) {}
  virtual bool OnWheel(Point /*at*/, int /*delta*/) { return false; }
  virtual bool OnKey(const KeyInput& /*key*/) { return false; }
  virtual bool OnText(std::u16string_view /*text*/) { return false; }
  // A numbered command of the page; false when it is not this module's.
  virtual bool OnCommand(int /*id*/) { return false; }
  // Adds the module's trees to what the renderer draws.
  virtual void Compose(ReadingScreen& /*screen*/) const {}
};

}  // namespace zerrin
