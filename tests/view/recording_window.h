#pragma once
// A page window without a screen: it counts what the page asks of it, records errors, menus and
// questions, and keeps posted tasks until the test runs them. Post and PostRepaint may come from
// any thread; everything else from the test's.

#include <atomic>
#include <deque>
#include <mutex>
#include <functional>
#include <string>
#include <vector>

#include "view/core/page/page_window.h"

namespace zerrin::testing {

class RecordingWindow final : public PageWindow {
 public:
  void PrepareWindow() override { ++prepared; }
  void CreateSurface() override { ++surfaces; }
  void Repaint() override { ++repaints; }
  void PostRepaint() override { ++posted; }
  void Post(std::function<void()> task) override {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  void Report(const Error& error) override { reported.push_back(error); }
  bool Ask(std::u16string_view question) override {
    questions.emplace_back(question);
    return answer;
  }
  int ScreenWidth() const override { return screenWidth; }
  void SetMainWindowWidth(int width) override { windowWidths.push_back(width); }
  void StartWindowMove() override { ++moves; }
  void SetCursor(PageCursor shape) override { cursors.push_back(shape); }
  void ShowMenu(Point at, PageMenu menu, bool selectionMode) override { menus.push_back({at, menu, selectionMode}); }
  void OpenSettingsWindow() override { ++settingsWindows; }
  void ShowWordCount(const WordCount& count) override { wordCounts.push_back(count); }

  // Runs the tasks posted so far (and those they post), in order.
  void RunPosted() {
    for (;;) {
      std::function<void()> task;
      {
        const std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  struct Menu {
    Point at;
    PageMenu menu;
    bool selectionMode;
  };
  int prepared = 0, surfaces = 0, repaints = 0, moves = 0, settingsWindows = 0;
  std::atomic<int> posted = 0;
  int screenWidth = 1600;
  std::vector<PageCursor> cursors;
  bool answer = false;
  std::vector<Error> reported;
  std::vector<std::u16string> questions;
  std::vector<int> windowWidths;
  std::vector<Menu> menus;
  std::vector<WordCount> wordCounts;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace zerrin::testing
