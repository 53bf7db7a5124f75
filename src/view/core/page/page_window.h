#pragma once
// What the page controller needs of the window it lives in. The page view widget implements
// it; tests implement it with a recorder. Every call but PostRepaint and Post comes on the
// interface thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "search/word_count.h"
#include "view/core/layout/page_input.h"

namespace zerrin {

// Which menu a right click opens: over the header (the top bar and above) or over the page.
enum class PageMenu { Header, Chapter };

// The pointer's shape over the page: the arrow, sizing at a corner of the tree on screen (on the
// falling diagonal at its top-left and bottom-right corners, the rising one at the other two),
// or moving it (on the strip above it).
enum class PageCursor { Arrow, SizeFalling, SizeRising, Move };

class PageWindow {
 public:
  virtual ~PageWindow() = default;
  // Arrow cursor, focus, no scroll ranges (the page scrolls its trees itself), enabled.
  virtual void PrepareWindow() = 0;
  // Sizes the page to the window's client area, and the off-screen surface with it (the widget
  // allocates it when it next paints).
  virtual void CreateSurface() = 0;
  // The page is to be painted again (once, soon).
  virtual void Repaint() = 0;
  // Any thread: the same, queued to the interface thread.
  virtual void PostRepaint() = 0;
  // Any thread: runs `task` on the interface thread, soon, unless the window is gone by then.
  virtual void Post(std::function<void()> task) = 0;
  // The user is to see `error` (a message box with its text).
  virtual void Report(const Error& error) = 0;
  // The user is asked a yes-or-no question; true for yes.
  virtual bool Ask(std::u16string_view question) = 0;

  // The width of the screen the window is on, and making the main window `width` pixels wide
  // (centred on that screen).
  virtual int ScreenWidth() const = 0;
  virtual void SetMainWindowWidth(int width) = 0;
  // A press that no panel took: once the pointer is dragged with the button held, the main
  // window follows it; a click alone never moves the window.
  virtual void StartWindowMove() = 0;
  // The main window's text (the taskbar shows it: the window has no caption).
  virtual void SetWindowText(std::u16string_view /*text*/) {}
  // The pointer takes `shape` until it is set again.
  virtual void SetCursor(PageCursor shape) = 0;
  // The page's context menu at `at`; `selectionMode` decides its selection-mode item.
  virtual void ShowMenu(Point at, PageMenu menu, bool selectionMode) = 0;
  // The settings window (modeless), opened or brought to the front.
  virtual void OpenSettingsWindow() = 0;
  // The word count of the tree on screen, in a small modal dialog.
  virtual void ShowWordCount(const WordCount& count) = 0;
  // The user picks a picture file (a folder animation is made of its folder); none when the
  // choice was cancelled or the window cannot ask.
  virtual std::optional<std::u16string> ChoosePictureFile() { return std::nullopt; }
  // The always-on-top picture window beside the page shows `picture` (created on first use);
  // a window that has none ignores it.
  virtual void ShowPictureWindow(std::u16string_view /*picture*/) {}
};

// A page without a window (the command line, benchmarks): nothing to prepare, paint or show;
// the caller reports errors itself, questions are answered no, posted tasks run at once on
// the calling thread.
class NoPageWindow final : public PageWindow {
 public:
  void PrepareWindow() override {}
  void CreateSurface() override {}
  void Repaint() override {}
  void PostRepaint() override {}
  void Post(std::function<void()> task) override { task(); }
  void Report(const Error&) override {}
  bool Ask(std::u16string_view) override { return false; }
  int ScreenWidth() const override { return 1920; }
  void SetMainWindowWidth(int) override {}
  void StartWindowMove() override {}
  void SetCursor(PageCursor) override {}
  void ShowMenu(Point, PageMenu, bool) override {}
  void OpenSettingsWindow() override {}
  void ShowWordCount(const WordCount&) override {}
};

}  // namespace zerrin
