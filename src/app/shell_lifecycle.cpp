#include "app/shell_lifecycle.h"

#include <algorithm>
#include <chrono>

#include "app/password_store.h"
#include "platform/profile_file.h"
#include "platform/state_file.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::uint64_t SystemSeconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

}  // namespace

std::u16string TopicForRandom(std::uint32_t r) {
  static constexpr const char16_t* kTopics[] = {u"名言", u"哲理", u"唐诗", u"英语"};
  return kTopics[r % 4];
}

int ClampBackgroundIndex(int index, int count) {
  return index < 0 || index >= count ? count - 1 : index;
}

ShellLifecycle::ShellLifecycle(ApplicationSteps& app, std::u16string programFolder, Clock clock)
    : app_(app),
      settingsPath_(SettingsPath(programFolder)),
      clock_(clock ? std::move(clock) : Clock(SystemSeconds)) {}

void ShellLifecycle::KeepDamagedFile(const std::u16string& path, std::u16string_view what) {
  const Result<std::u16string> aside = SetDamagedFileAside(path, static_cast<std::time_t>(clock_()));
  app_.Tell(aside ? DamagedFileMessage(what, *aside) : aside.error().message);
}

bool ShellLifecycle::Start(const ScreenGeometry& screen) {
  // The program folder is fixed by the front end before the application is made; the
  // platform's control libraries, start-up mutex and registry key have no counterpart here.
  // A damaged settings or colour file is set aside before anything reads it, so that the exit
  // writes the defaults in use to a new file and the user's old one is still there.
  if (ProfileFile(settingsPath_).damaged()) KeepDamagedFile(settingsPath_, u"设置文件");
  if (const std::u16string damaged = app_.ReadColourSchemes(); !damaged.empty()) KeepDamagedFile(damaged, u"颜色文件");
  values_.PageHeight = screen.height;
  windows_ = app_.CreateMainFrame();
  if (!windows_.frame || !windows_.view) return false;
  OnFrameCreated(screen);
  FirstUpdate(screen);
  ActivateFrame(screen);
  app_.SetApplicationName(kProductName);
  if (values_.DisplayName.empty()) values_.DisplayName = kProductName;
  windows_.frame->SetWindowText(Format(u"%s", values_.DisplayName));
  windows_.frame->ShowAndUpdate();
  return true;
}

void ShellLifecycle::OnFrameCreated(const ScreenGeometry& screen) {
  windows_.frame->StartUpdateCheck();
  values_.TaskbarHeight = TaskbarHeightFor(screen);
  values_.PageHeight = screen.height - values_.TaskbarHeight;
}

void ShellLifecycle::FirstUpdate(const ScreenGeometry& screen) {
  PageViewSteps& view = *windows_.view;
  view.PrepareWindow();
  ApplyWindowMode(values_, screen);
  const PageDecorations decorations = view.CreatePageDecorations();
  settings_.look.ruleLine = decorations.ruleLine;
  settings_.look.bannerLine = decorations.bannerLine;

  // Only a settings file that exists is read; the background set is listed on every start, so
  // the very first window shows the default backgrounds as a later one does.
  if (const ProfileFile file(settingsPath_); file.exists()) ReadViewSettings(file, settings_);
  const int backgrounds = view.ListDefaultBackgrounds();
  values_.LockPassword = settings_.lock.initialPassword;

  ApplyWindowMode(values_, screen);
  view.BuildButtonBars();
  view.StartRepaintTicker();
  windows_.frame->PlaceMainWindow(MainWindowRect(values_, screen));
  windows_.frame->SetTreeOpenWidth(settings_.window.treeWidth);

  settings_.look.backgroundIndex = ClampBackgroundIndex(settings_.look.backgroundIndex, backgrounds);

  view.CreateDrawingSurface();
  random_.seed(static_cast<std::minstd_rand::result_type>(clock_()));

  view.BuildScreens({settings_.text.face, settings_.text.codeFace,
                     u"初始密码 " + settings_.lock.initialPassword, settings_.look.backgroundIndex,
                     PageGeometryFrom(settings_)});

  settings_.remarks.topic = TopicForRandom(static_cast<std::uint32_t>(random_()));

  view.ShowLibraryPage();
  view.LayOutPage();
  view.Repaint();
}

void ShellLifecycle::ActivateFrame(const ScreenGeometry& screen) {
  windows_.frame->Hide();
  windows_.frame->PlaceMainWindow(MainWindowRect(values_, screen));
}

void ShellLifecycle::StartVoices() {
  if (voicesStarted_ || closing_ || !windows_.view) return;
  voicesStarted_ = true;
  PageViewSteps& view = *windows_.view;
  const int voices = view.StartSpeechEngine();
  // With no voice saved (or one that is gone) the engine's own choice, its Mandarin voice, stays;
  // its index is what the settings keep from now on.
  if (settings_.voice.index < 0 || settings_.voice.index >= voices) settings_.voice.index = std::max(view.EngineVoice(), 0);
  view.SelectVoice(settings_.voice.index);
  view.SetSpeakingRate(settings_.voice.rate);
}

void ShellLifecycle::Close() {
  if (closing_ || !windows_.frame) return;
  closing_ = true;
  FrameSteps& frame = *windows_.frame;
  PageViewSteps& view = *windows_.view;
  frame.Hide();
  view.RequestPictureWorkerStop();
  view.RequestRepaintTickerStop();
  view.PictureWorkerIdle().Wait();
  view.RepaintTickerIdle().Wait();
  // The frame's destruction takes the panes with it; the view's own last steps come first.
  ViewLastSteps();
  frame.Destroy();
  windows_ = {};
}

void ShellLifecycle::ViewLastSteps() {
  PageViewSteps& view = *windows_.view;
  if (const int voice = view.ChosenVoice(); voice >= 0) settings_.voice.index = voice;
  settings_.window.treeWidth = windows_.frame->TreeOpenWidth();
  SaveViewSettings(settingsPath_, settings_, StoredPassword(values_.LockPassword));
  view.MarkClosing();
  view.ReadingWorkerIdle().Wait();
  view.FreeScreens();
  view.WriteBookmarks();
}

int ShellLifecycle::Exit() {
  app_.WriteColourSchemes(settings_.text.codeSize);
  SaveAppSettings(settingsPath_, settings_);
  return 0;
}

}  // namespace zerrin
