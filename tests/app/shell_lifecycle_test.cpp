#include "app/shell_lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile_file.h"
#include "platform/wide_string.h"
#include "program_folder.h"

namespace zerrin {
namespace {

// One log for every fake, in call order; workers may add to it from their threads.
class Log {
 public:
  void Add(std::string entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Position of the first entry equal to `entry`, or -1.
  int IndexOf(const std::string& entry) const {
    const auto all = entries();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == entry) return static_cast<int>(i);
    return -1;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

class FakeView final : public PageViewSteps {
 public:
  explicit FakeView(Log& log) : log_(log) {}
  void PrepareWindow() override { log_.Add("view.PrepareWindow"); }
  PageDecorations CreatePageDecorations() override {
    log_.Add("view.CreatePageDecorations");
    return decorations;
  }
  int ListDefaultBackgrounds() override {
    log_.Add("view.ListDefaultBackgrounds");
    return backgrounds;
  }
  int StartSpeechEngine() override {
    log_.Add("view.StartSpeechEngine");
    return voices;
  }
  void SelectVoice(int index) override { log_.Add("view.SelectVoice " + std::to_string(index)); }
  void BuildButtonBars() override { log_.Add("view.BuildButtonBars"); }
  void StartRepaintTicker() override { log_.Add("view.StartRepaintTicker"); }
  void CreateDrawingSurface() override { log_.Add("view.CreateDrawingSurface"); }
  void BuildScreens(const ScreenSetup& setup) override {
    log_.Add("view.BuildScreens " + WideToUtf8(setup.faceName) + "|" + WideToUtf8(setup.lockLabel) + "|" +
             std::to_string(setup.backgroundIndex));
  }
  void ShowLibraryPage() override { log_.Add("view.ShowLibraryPage"); }
  void LayOutPage() override { log_.Add("view.LayOutPage"); }
  void Repaint() override { log_.Add("view.Repaint"); }
  void RequestPictureWorkerStop() override { log_.Add("view.RequestPictureWorkerStop"); }
  const ManualResetEvent& PictureWorkerIdle() const override { return pictureIdle; }
  void RequestRepaintTickerStop() override { log_.Add("view.RequestRepaintTickerStop"); }
  const ManualResetEvent& RepaintTickerIdle() const override { return tickerIdle; }
  void MarkClosing() override {
    log_.Add("view.MarkClosing");
    settingsSavedBeforeClosing = FileExists(iniPath);
  }
  const ManualResetEvent& ReadingWorkerIdle() const override { return readingIdle; }
  void FreeScreens() override { log_.Add("view.FreeScreens"); }
  void WriteBookmarks() override { log_.Add("view.WriteBookmarks"); }

  PageDecorations decorations;
  int backgrounds = 0;
  int voices = 0;
  ManualResetEvent pictureIdle{true};
  ManualResetEvent tickerIdle{true};
  ManualResetEvent readingIdle{true};
  bool settingsSavedBeforeClosing = false;
  std::u16string iniPath;  // where the settings file is expected

 private:
  Log& log_;
};

class FakeFrame final : public FrameSteps {
 public:
  explicit FakeFrame(Log& log) : log_(log) {}
  void StartUpdateCheck() override { log_.Add("frame.StartUpdateCheck"); }
  void Hide() override { log_.Add("frame.Hide"); }
  void PlaceMainWindow(const WindowRect& r) override {
    log_.Add("frame.PlaceMainWindow " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
             std::to_string(r.width) + "x" + std::to_string(r.height));
  }
  void SetWindowText(const std::u16string& text) override { log_.Add("frame.SetWindowText " + WideToUtf8(text)); }
  void ShowAndUpdate() override { log_.Add("frame.ShowAndUpdate"); }
  void Destroy() override { log_.Add("frame.Destroy"); }

 private:
  Log& log_;
};

class FakeApp final : public ApplicationSteps {
 public:
  FakeApp(Log& log, FrameSteps* frame, PageViewSteps* view) : log_(log), frame_(frame), view_(view) {}
  void ReadColourSchemes() override { log_.Add("app.ReadColourSchemes"); }
  void WriteColourSchemes(int codeSize) override { log_.Add("app.WriteColourSchemes " + std::to_string(codeSize)); }
  ShellWindows CreateMainFrame() override {
    log_.Add("app.CreateMainFrame");
    return {frame_, view_};
  }
  void SetApplicationName(const std::u16string& name) override {
    log_.Add("app.SetApplicationName " + WideToUtf8(name));
  }

 private:
  Log& log_;
  FrameSteps* frame_;
  PageViewSteps* view_;
};

// A 1920 x 1080 screen whose panel takes 40 pixels at the bottom.
constexpr ScreenGeometry kScreen{1920, 1080, 1040};

class ShellLifecycleTest : public testing::ProgramFolderTest {
 protected:
  std::uint64_t seconds_ = 1700000000;
  Log log_;
  FakeView view_{log_};
  void SetUp() override {
    ProgramFolderTest::SetUp();
    view_.iniPath = IniPath();
  }
  FakeFrame frame_{log_};
  FakeApp app_{log_, &frame_, &view_};
  ShellLifecycle shell_{app_, Folder(), [this] { return seconds_; }};
};

TEST_F(ShellLifecycleTest, FirstStartWithoutSettingsRunsEveryStepInOrder) {
  view_.voices = 2;
  view_.backgrounds = 3;
  ASSERT_TRUE(shell_.Start(kScreen));
  const std::vector<std::string> expected = {
      "app.ReadColourSchemes",
      "app.CreateMainFrame",
      "frame.StartUpdateCheck",
      "view.PrepareWindow",
      "view.CreatePageDecorations",
      // no settings file to read, but the default backgrounds are listed as on any start
      "view.ListDefaultBackgrounds",
      "view.StartSpeechEngine",
      "view.SelectVoice 0",
      "view.BuildButtonBars",
      "view.StartRepaintTicker",
      "frame.PlaceMainWindow 460,0 1000x1040",
      "view.CreateDrawingSurface",
      "view.BuildScreens |初始密码 708391|0",
      "view.ShowLibraryPage",
      "view.LayOutPage",
      "view.Repaint",
      "frame.Hide",
      "frame.PlaceMainWindow 460,0 1000x1040",
      "app.SetApplicationName Zerrin",
      "frame.SetWindowText Zerrin",
      "frame.ShowAndUpdate",
  };
  EXPECT_EQ(log_.entries(), expected);
  const ProcessValues& v = shell_.values();
  EXPECT_EQ(v.TaskbarHeight, 40);
  EXPECT_EQ(v.PageWidth, 1000);
  EXPECT_EQ(v.PageHeight, 1040);
  EXPECT_EQ(v.WindowMode, 1);
  EXPECT_EQ(v.LockPassword, u"708391");
  const Settings& s = shell_.settings();
  EXPECT_EQ(s.text.textSize, 30);
  EXPECT_EQ(s.text.codeSize, 22);
  EXPECT_EQ(s.voice.index, 0);
  EXPECT_EQ(s.look.backgroundIndex, 0);  // the first picture of the default set
  const std::vector<std::u16string> topics = {u"名言", u"哲理", u"唐诗", u"英语"};
  EXPECT_NE(std::find(topics.begin(), topics.end(), s.remarks.topic), topics.end());
}

TEST_F(ShellLifecycleTest, StartReadsTheSettingsAndClampsVoiceAndBackground) {
  WriteIni(u"[Voice]\r\nnVoice=1\r\n[Size]\r\nTextSize=44\r\n[FontName]\r\nFontName=楷体\r\n"
           u"[Background]\r\nIndex0=9\r\n[Mima]\r\nMima=whatever\r\n");
  view_.voices = 2;
  view_.backgrounds = 3;
  ASSERT_TRUE(shell_.Start(kScreen));
  EXPECT_EQ(log_.IndexOf("view.ListDefaultBackgrounds"), log_.IndexOf("view.CreatePageDecorations") + 1);
  EXPECT_NE(log_.IndexOf("view.SelectVoice 1"), -1);
  EXPECT_NE(log_.IndexOf("view.BuildScreens 楷体|初始密码 708391|2"), -1);
  EXPECT_EQ(shell_.settings().text.textSize, 44);
  EXPECT_EQ(shell_.settings().look.backgroundIndex, 2);
  EXPECT_EQ(shell_.values().LockPassword, u"708391");  // the stored password is not read
}

TEST_F(ShellLifecycleTest, TheInitialLockPasswordIsASetting) {
  WriteIni(u"[Mima]\r\nMima=whatever\r\nInitial=24680\r\n");
  ASSERT_TRUE(shell_.Start(kScreen));
  EXPECT_EQ(shell_.values().LockPassword, u"24680");
  EXPECT_NE(log_.IndexOf("view.BuildScreens 0|初始密码 24680|-1"), -1);
}

TEST_F(ShellLifecycleTest, AVoiceOutsideTheListSelectsAndStoresVoiceZero) {
  WriteIni(u"[Voice]\r\nnVoice=3\r\n");
  view_.voices = 3;
  ASSERT_TRUE(shell_.Start(kScreen));
  EXPECT_NE(log_.IndexOf("view.SelectVoice 0"), -1);
  EXPECT_EQ(shell_.settings().voice.index, 0);
}

TEST(ShellBackgroundIndex, IsClampedIntoTheDefaultSet) {
  struct Row {
    int index, count, expected;
  };
  for (const Row& r : {Row{0, 3, 0}, Row{2, 3, 2}, Row{3, 3, 2}, Row{-1, 3, 2}, Row{0, 0, -1}, Row{5, 0, -1}}) {
    EXPECT_EQ(ClampBackgroundIndex(r.index, r.count), r.expected) << r.index << " of " << r.count;
  }
}

TEST(ShellOpeningRemarks, TopicFollowsTheRandomNumberModuloFour) {
  const std::u16string topics[] = {u"名言", u"哲理", u"唐诗", u"英语"};
  for (std::uint32_t r : {0u, 1u, 2u, 3u, 4u, 7u, 4294967295u}) EXPECT_EQ(TopicForRandom(r), topics[r % 4]) << r;
}

TEST(ShellScreen, TaskbarAndWindowPlacement) {
  EXPECT_EQ(TaskbarHeightFor({1920, 1080, 1080}), 30);  // no panel
  EXPECT_EQ(TaskbarHeightFor({1920, 1080, 1040}), 40);
  ProcessValues v;
  v.TaskbarHeight = TaskbarHeightFor({1366, 768, 768});
  ApplyWindowMode(v, {1366, 768, 768});
  EXPECT_EQ(MainWindowRect(v, {1366, 768, 768}), (WindowRect{183, 0, 1000, 738}));
  // A screen narrower than the page: centred, starting left of the screen; C division
  // truncates toward zero.
  EXPECT_EQ(MainWindowRect(v, {800, 600, 600}).x, -100);
  EXPECT_EQ(MainWindowRect(v, {801, 600, 600}).x, -99);
}

TEST_F(ShellLifecycleTest, AnEmptyDisplayNameShowsTheProductName) {
  shell_.values().DisplayName.clear();
  ASSERT_TRUE(shell_.Start(kScreen));
  EXPECT_NE(log_.IndexOf("frame.SetWindowText Zerrin"), -1);
  EXPECT_EQ(shell_.values().DisplayName, u"Zerrin");
}

TEST_F(ShellLifecycleTest, NoWindowMeansNoStart) {
  FakeApp failing(log_, nullptr, nullptr);
  ShellLifecycle shell(failing, Folder());
  EXPECT_FALSE(shell.Start(kScreen));
  shell.Close();  // nothing to close
  EXPECT_EQ(log_.IndexOf("frame.Hide"), -1);
}

TEST_F(ShellLifecycleTest, CloseAndExitRunInOrderAndWriteEverySetting) {
  view_.decorations = {7, 3};
  ASSERT_TRUE(shell_.Start(kScreen));
  shell_.settings().text.codeSize = 18;  // changed while running: the colour file records it
  const std::size_t started = log_.entries().size();
  shell_.Close();
  EXPECT_TRUE(shell_.closing());
  EXPECT_EQ(shell_.Exit(), 0);
  auto log = log_.entries();
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(started));
  const std::vector<std::string> expected = {
      "frame.Hide",
      "view.RequestPictureWorkerStop",
      "view.RequestRepaintTickerStop",
      "view.MarkClosing",
      "view.FreeScreens",
      "view.WriteBookmarks",
      "frame.Destroy",
      "app.WriteColourSchemes 18",
  };
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(view_.settingsSavedBeforeClosing);

  const ProfileFile file(IniPath());
  const std::pair<const char16_t*, const char16_t*> keys[] = {
      {u"Voice", u"nVoice"},      {u"Version", u"Version"},       {u"Mima", u"Mima"},         {u"Size", u"TextSize"},
      {u"Size", u"CodeSize"},     {u"Kaitoubai", u"nKaitoubai"},  {u"Parse", u"nParse"},      {u"Font", u"nFont"},
      {u"OUTIMG", u"0"},          {u"Line", u"curLine"},          {u"Line", u"bannerLine"},   {u"Background", u"Index0"},
      {u"Frame", u"nFrame"},      {u"Fenshu", u"bDonghua"},       {u"Huazhou", u"nHuazhou"},  {u"Voice", u"bMouseV"},
      {u"BG", u"ALL"},            {u"Biaozhu", u"nBiaozhu"},      {u"Kaitoubai", u"Kaitoubai"}, {u"Kouhao", u"bKouhao"},
      {u"Background", u"nPramBZ"}, {u"Background", u"bCodeBg"},   {u"Color", u"nPramLen"},    {u"Color", u"nPramWidth"},
      {u"Color", u"nSelect"}};
  for (const auto& [section, key] : keys) EXPECT_TRUE(file.Get(section, key)) << WideToUtf8(key);
  EXPECT_FALSE(file.Get(u"FontName", u"FontName"));
  EXPECT_FALSE(file.Get(u"FontName", u"CodeFontName"));
  EXPECT_EQ(file.GetInt(u"Line", u"curLine", 0), 7);  // as the decorations were created
  EXPECT_EQ(file.GetInt(u"Line", u"bannerLine", 0), 3);
  EXPECT_EQ(file.GetString(u"Kaitoubai", u"Kaitoubai", u""), shell_.settings().remarks.topic);
  EXPECT_FALSE(file.GetString(u"Mima", u"Mima", u"").empty());

  shell_.Close();  // a second close changes nothing
  EXPECT_EQ(log_.entries().size(), started + expected.size());
}

TEST_F(ShellLifecycleTest, CloseWaitsForBusyWorkersBeforeTheViewGoesAway) {
  ASSERT_TRUE(shell_.Start(kScreen));
  view_.pictureIdle.Reset();
  view_.tickerIdle.Reset();
  view_.readingIdle.Reset();
  // The workers finish one after another, well after the stop requests.
  std::thread workers([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    log_.Add("pictures finished");
    view_.pictureIdle.Set();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    log_.Add("ticker finished");
    view_.tickerIdle.Set();
    // The read-aloud worker stops only once the view is closing.
    while (log_.IndexOf("view.MarkClosing") < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    log_.Add("reading finished");
    view_.readingIdle.Set();
  });
  shell_.Close();
  workers.join();
  EXPECT_LT(log_.IndexOf("view.RequestRepaintTickerStop"), log_.IndexOf("pictures finished"));
  EXPECT_LT(log_.IndexOf("ticker finished"), log_.IndexOf("view.MarkClosing"));
  EXPECT_LT(log_.IndexOf("reading finished"), log_.IndexOf("view.FreeScreens"));
  EXPECT_LT(log_.IndexOf("view.FreeScreens"), log_.IndexOf("frame.Destroy"));
}

}  // namespace
}  // namespace zerrin
