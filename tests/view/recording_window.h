#pragma once
// A page window without a screen: it counts what the page asks of it, records errors, menus and
// questions, and keeps posted tasks until the test runs them.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "view/core/page_window.h"

namespace zerrin::testing {

class RecordingWindow final : public PageWindow {
 public:
  void PrepareWindow() override { ++prepared; }
  void CreateSurface() override { ++surfaces; }
  void Repaint() override { ++repaints; }
  void PostRepaint() override { ++posted; }
  void Post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  void Report(const Error& error) override { reported.push_back(error); }
  bool Ask(std::u16string_view question) override {
    questions.emplace_back(question);
    return answer;
  }
  int ScreenWidth() const override { return screenWidth; }
  void SetMainWindowWidth(int width) override { windowWidths.push_back(width); }
  void StartWindowMove() override { ++moves; }
  void ShowMenu(Point at, PageMenu menu, bool selectionMode) override { menus.push_back({at, menu, selectionMode}); }
  void OpenSettingsWindow() override { ++settingsWindows; }

  // Runs the tasks posted so far (and those they post), in order.
  void RunPosted() {
    while (!tasks.empty()) {
      auto task = std::move(tasks.front());
      tasks.pop_front();
      task();
    }
  }

  struct Menu {
    Point at;
    PageMenu menu;
    bool selectionMode;
  };
  int prepared = 0, surfaces = 0, repaints = 0, posted = 0, moves = 0, settingsWindows = 0;
  int screenWidth = 1600;
  bool answer = false;
  std::deque<std::function<void()>> tasks;
  std::vector<Error> reported;
  std::vector<std::u16string> questions;
  std::vector<int> windowWidths;
  std::vector<Menu> menus;
};

}  // namespace zerrin::testing
