#pragma once
// What the page controller needs of the window it lives in. The page view widget implements
// it; tests implement it with a recorder. Every call but PostRepaint comes on the interface
// thread.

#include "platform/result.h"

namespace zerrin {

class PageWindow {
 public:
  virtual ~PageWindow() = default;
  // Arrow cursor, focus, no scroll ranges (the page scrolls its trees itself), enabled.
  virtual void PrepareWindow() = 0;
  // (Re)creates the off-screen surface the size of the window's client area.
  virtual void CreateSurface() = 0;
  // The page is to be painted again (once, soon).
  virtual void Repaint() = 0;
  // Any thread: the same, queued to the interface thread.
  virtual void PostRepaint() = 0;
  // The user is to see `error` (a message box with its text).
  virtual void Report(const Error& error) = 0;
};

// A page without a window (the command line, benchmarks): nothing to prepare, paint or show;
// the caller reports errors itself.
class NoPageWindow final : public PageWindow {
 public:
  void PrepareWindow() override {}
  void CreateSurface() override {}
  void Repaint() override {}
  void PostRepaint() override {}
  void Report(const Error&) override {}
};

}  // namespace zerrin
