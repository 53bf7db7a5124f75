#pragma once
// The order in which the program comes up and goes down: the application's start-up, the
// frame's creation and activation, the page view's first update, the frame's close, the view's
// last steps and the application's exit. It owns the settings and the process-wide values for
// the life of the process and drives the windows through the interfaces of shell_ports.h.
// Single-threaded: every call comes on the user-interface thread.

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "app/process_values.h"
#include "app/settings.h"
#include "app/shell_ports.h"

namespace zerrin {

// The opening-remarks topic for a random number: "名言", "哲理", "唐诗", "英语" by r modulo 4.
std::u16string TopicForRandom(std::uint32_t r);

// Index0 after the first update: kept inside [0, count); otherwise the last picture of the
// set, which is -1 for an empty set.
int ClampBackgroundIndex(int index, int count);

class ShellLifecycle final {
 public:
  using Clock = std::function<std::uint64_t()>;  // seconds, seeds the random generator

  // `app` must outlive this object. The settings file lies in `programFolder` (ending with
  // "/"). `clock` defaults to the system time.
  ShellLifecycle(ApplicationSteps& app, std::u16string programFolder, Clock clock = {});
  ShellLifecycle(const ShellLifecycle&) = delete;
  ShellLifecycle& operator=(const ShellLifecycle&) = delete;

  // The application's start-up on `screen`, the primary screen. True when the main window is
  // up and shown; false when it could not be created.
  bool Start(const ScreenGeometry& screen);

  // Once the window has shown its first frame: the speech engine starts, and the voice of the
  // settings (or the engine's own) and the reading rate are set. Later calls, and calls after
  // the close, do nothing.
  void StartVoices();

  // The frame's close (window close, Alt+F4, the close command): hides the frame, stops the
  // picture worker and the repaint ticker and waits for both without a time limit, then runs
  // the view's last steps and destroys the frame. Later calls do nothing.
  void Close();
  bool closing() const { return closing_; }

  // The application's exit: colour schemes, then the application's settings. Returns the
  // exit status.
  int Exit();

  Settings& settings() { return settings_; }
  ProcessValues& values() { return values_; }

 private:
  void OnFrameCreated(const ScreenGeometry& screen);
  void FirstUpdate(const ScreenGeometry& screen);
  void ActivateFrame(const ScreenGeometry& screen);
  void ViewLastSteps();
  // Sets the damaged file at `path` aside and tells the user where it went.
  void KeepDamagedFile(const std::u16string& path, std::u16string_view what);

  ApplicationSteps& app_;
  const std::u16string settingsPath_;
  Clock clock_;
  ShellWindows windows_;
  Settings settings_;
  ProcessValues values_;
  std::minstd_rand random_;
  bool closing_ = false;
  bool voicesStarted_ = false;
};

}  // namespace zerrin
