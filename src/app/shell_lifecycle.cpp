#include "app/shell_lifecycle.h"

#include <chrono>

#include "app/password_store.h"
#include "platform/file_system.h"
#include "platform/profile_file.h"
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

ShellLifecycle::ShellLifecycle(ApplicationSteps& app, Clock clock)
    : app_(app), clock_(clock ? std::move(clock) : Clock(SystemSeconds)) {}

bool ShellLifecycle::Start(const ScreenGeometry& screen) {
  // Steps 1-3 (common controls, the program folder, the start-up mutex) have nothing to do
  // here: the program folder is fixed by the front end before the application is made.
  app_.ReadColourSchemes();
  values_.PageHeight = screen.height;
  // Steps 6-9 (rich edit, the drawing library, OLE, the registry key) have no counterpart.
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
  view.PrepareWindow();                                          // 1
  ApplyWindowMode(values_, screen);                              // 2
  const PageDecorations decorations = view.CreatePageDecorations();  // 3
  settings_.look.curLine = decorations.ruleLine;
  settings_.look.bannerLine = decorations.bannerLine;

  int backgrounds = 0;                                           // 4
  const std::u16string path = SettingsPath();
  if (const ProfileFile file(path); file.exists()) {
    ReadViewSettings(file, settings_);
    backgrounds = view.ListDefaultBackgrounds();
  }

  const int voices = view.StartSpeechEngine();                   // 5
  if (settings_.voice.nVoice < 0 || settings_.voice.nVoice >= voices) settings_.voice.nVoice = 0;
  view.SelectVoice(settings_.voice.nVoice);

  ApplyWindowMode(values_, screen);                              // 6
  view.BuildButtonBars();
  view.StartRepaintTicker();
  windows_.frame->PlaceMainWindow(MainWindowRect(values_, screen));

  settings_.look.Index0 = ClampBackgroundIndex(settings_.look.Index0, backgrounds);  // 7

  view.CreateDrawingSurface();                                   // 8
  random_.seed(static_cast<std::minstd_rand::result_type>(clock_()));

  view.BuildScreens({settings_.text.FontName,                    // 9
                     std::u16string(u"初始密码 ") + kInitialLockPassword, settings_.look.Index0,
                     settings_.text.TextSize, settings_.text.CodeSize});

  settings_.remarks.Kaitoubai = TopicForRandom(static_cast<std::uint32_t>(random_()));  // 10

  view.ShowLibraryPage();                                        // 11
  view.LayOutPage();
  view.Repaint();
}

void ShellLifecycle::ActivateFrame(const ScreenGeometry& screen) {
  windows_.frame->Hide();
  windows_.frame->PlaceMainWindow(MainWindowRect(values_, screen));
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
  SaveViewSettings(SettingsPath(), settings_, StoredPassword(values_.LockPassword));
  view.MarkClosing();
  view.ReadingWorkerIdle().Wait();
  view.FreeScreens();
  view.WriteBookmarks();
}

int ShellLifecycle::Exit() {
  app_.WriteColourSchemes();
  SaveAppSettings(SettingsPath(), settings_);
  return 0;
}

}  // namespace zerrin
