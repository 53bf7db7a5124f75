/*
 * Tests ShellLifecycle, which runs start-up and shut-down through three interfaces:
 * ApplicationSteps, and the FrameSteps and PageViewSteps it receives from CreateMainFrame. Every
 * fake writes each call into one shared Log, so the tests compare the exact order of steps. Start
 * reads the settings file, clamps values against what the view reports, and builds and shows the
 * window. StartVoices then starts speech. Close stops the workers, waits on their idle events and
 * saves settings before the view is freed. The clock is injected so a damaged file gets a known
 * aside name.
 */
#include "app/shell_lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/profile_file.h"
#include "platform/state_file.h"
#include "platform/wide_string.h"
#include "program_folder.h"

namespace zerrin {
namespace {

// One log for every fake, in call order; workers may add to it from their threads.
class Log {
 public:
  // A lock is needed because the worker thread in the last test adds entries while the test thread
  // reads them.
  void Add(std::string entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  // Returns a copy, so callers can scan the entries without holding the lock.
  std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Position of the first entry equal to `entry`, or -1.
  int IndexOf(const std::string& entry) const {
    // Searches a snapshot and reports only the first match, so a repeated entry is found at its
    // earliest position.
    const auto all = entries();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == entry) return static_cast<int>(i);
    return -1;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

// Each step logs its name, and the queries return whatever the test set in the public fields. All
// three idle events start set, so Close never waits unless a test resets one.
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
  int EngineVoice() const override { return engineVoice; }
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
    // Records whether the ini file already exists when MarkClosing runs. A test uses this to show
    // that settings are saved before the view starts closing.
    settingsSavedBeforeClosing = FileExists(iniPath);
  }
  const ManualResetEvent& ReadingWorkerIdle() const override { return readingIdle; }
  void FreeScreens() override { log_.Add("view.FreeScreens"); }
  void WriteBookmarks() override { log_.Add("view.WriteBookmarks"); }

  PageDecorations decorations;
  int backgrounds = 0;
  int voices = 0;
  int engineVoice = -1;  // the engine's own choice as it starts (its Mandarin voice)
  ManualResetEvent pictureIdle{true};
  ManualResetEvent tickerIdle{true};
  ManualResetEvent readingIdle{true};
  bool settingsSavedBeforeClosing = false;
  std::u16string iniPath;  // where the settings file is expected

 private:
  Log& log_;
};

// SetTreeOpenWidth stores the width it is given and TreeOpenWidth returns it, so a test can change
// treeWidth to model the reader dragging the tree.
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
  void SetTreeOpenWidth(int width) override {
    log_.Add("frame.SetTreeOpenWidth " + std::to_string(width));
    treeWidth = width;
  }
  int TreeOpenWidth() const override { return treeWidth; }
  int treeWidth = 0;
  void ShowAndUpdate() override { log_.Add("frame.ShowAndUpdate"); }
  void Destroy() override { log_.Add("frame.Destroy"); }

 private:
  Log& log_;
};

class FakeApp final : public ApplicationSteps {
 public:
  // Hands back the given frame and view from CreateMainFrame. Null pointers make Start fail, as
  // NoWindowMeansNoStart shows.
  FakeApp(Log& log, FrameSteps* frame, PageViewSteps* view) : log_(log), frame_(frame), view_(view) {}
  // A non-empty answer names a damaged colour file, which Start then sets aside and reports to the
  // user.
  std::u16string ReadColourSchemes() override {
    log_.Add("app.ReadColourSchemes");
    return damagedColours;
  }
  void WriteColourSchemes(int codeSize) override { log_.Add("app.WriteColourSchemes " + std::to_string(codeSize)); }
  ShellWindows CreateMainFrame() override {
    log_.Add("app.CreateMainFrame");
    return {frame_, view_};
  }
  void SetApplicationName(const std::u16string& name) override {
    log_.Add("app.SetApplicationName " + WideToUtf8(name));
  }
  // Messages go to told rather than the shared log, so tests can count them without disturbing the
  // step order.
  void Tell(const std::u16string& message) override { told.push_back(WideToUtf8(message)); }

  std::u16string damagedColours;  // what ReadColourSchemes answers
  std::vector<std::string> told;

 private:
  Log& log_;
  FrameSteps* frame_;
  PageViewSteps* view_;
};

// A 1920 x 1080 screen whose panel takes 40 pixels at the bottom.
constexpr ScreenGeometry kScreen{1920, 1080, 1040};

class ShellLifecycleTest : public testing::ProgramFolderTest {
 protected:
  // The time the injected clock returns. It sets the date in a damaged file's aside name.
  std::uint64_t seconds_ = 1700000000;
  Log log_;
  FakeView view_{log_};
  // The base SetUp must run first so the program folder exists. IniPath then tells the view where
  // the settings file should appear.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    view_.iniPath = IniPath();
  }
  FakeFrame frame_{log_};
  FakeApp app_{log_, &frame_, &view_};
  // Declared after log_, view_, frame_ and app_, so everything it refers to is built first.
  // Folder() uses root_, which the base class builds before any of these.
  ShellLifecycle shell_{app_, Folder(), [this] { return seconds_; }};
};

TEST_F(ShellLifecycleTest, FirstStartWithoutSettingsRunsEveryStepInOrder) {
  view_.voices = 2;
  view_.backgrounds = 3;
  // kScreen is 1920 wide with 1040 usable rows. The 1000-wide page is centred at (1920 - 1000) / 2
  // = 460 and is 1040 high. The window is placed once before the screens are built and again after
  // Hide. The lock label carries the initial password, and the face is empty because nothing was
  // read.
  ASSERT_TRUE(shell_.Start(kScreen));
  const std::vector<std::string> expected = {
      "app.ReadColourSchemes",
      "app.CreateMainFrame",
      "frame.StartUpdateCheck",
      "view.PrepareWindow",
      "view.CreatePageDecorations",
      // no settings file to read, but the default backgrounds are listed as on any start
      "view.ListDefaultBackgrounds",
      "view.BuildButtonBars",
      "view.StartRepaintTicker",
      "frame.PlaceMainWindow 460,0 1000x1040",
      "frame.SetTreeOpenWidth 240",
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
  // The voices come once the window is up, once only.
  shell_.StartVoices();
  // The second StartVoices adds nothing. Voice 0 is chosen because nothing was saved and the
  // engine's own voice is -1.
  shell_.StartVoices();
  std::vector<std::string> withVoices = expected;
  withVoices.insert(withVoices.end(), {"view.StartSpeechEngine", "view.SelectVoice 0"});
  EXPECT_EQ(log_.entries(), withVoices);
  const ProcessValues& v = shell_.values();
  // The taskbar height is 1080 - 1040 = 40.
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
  // The opening-remarks topic is picked at random, so only membership in the four topics is
  // checked.
  EXPECT_NE(std::find(topics.begin(), topics.end(), s.remarks.topic), topics.end());
}

TEST_F(ShellLifecycleTest, StartReadsTheSettingsAndClampsVoiceAndBackground) {
  // The file saves voice 1, within the two voices, so it is kept. It saves background 9, which is
  // clamped to 2, the last of three. The stored Mima is ignored, and the lock uses the initial
  // password.
  WriteIni(u"[Voice]\r\nnVoice=1\r\n[Size]\r\nTextSize=44\r\n[FontName]\r\nFontName=楷体\r\n"
           u"[Background]\r\nIndex0=9\r\n[Mima]\r\nMima=whatever\r\n");
  view_.voices = 2;
  view_.backgrounds = 3;
  ASSERT_TRUE(shell_.Start(kScreen));
  shell_.StartVoices();
  // The default backgrounds are listed right after the page decorations are created.
  EXPECT_EQ(log_.IndexOf("view.ListDefaultBackgrounds"), log_.IndexOf("view.CreatePageDecorations") + 1);
  EXPECT_NE(log_.IndexOf("view.SelectVoice 1"), -1);
  EXPECT_NE(log_.IndexOf("view.BuildScreens 楷体|初始密码 708391|2"), -1);
  EXPECT_EQ(shell_.settings().text.textSize, 44);
  EXPECT_EQ(shell_.settings().look.backgroundIndex, 2);
  EXPECT_EQ(shell_.values().LockPassword, u"708391");  // the stored password is not read
}

// A settings file that cannot be read is set aside under a dated name before anything reads or
// writes it, the defaults are used and then written at exit, and the user is told once. A file
// that lost its byte-order mark is still read.
TEST_F(ShellLifecycleTest, DamagedSettingsAreKeptAsideAndTheDefaultsUsed) {
  const std::u16string text = u"[Size]\r\nTextSize=34\r\n[Background]\r\nIndex0=1\r\n";
  const std::string utf16 = EncodeText(text, CodePage::Utf16LE);
  // Padding lines are added until the file is larger than kMaxStateFileBytes, so the size alone
  // marks it as damaged.
  std::string oversize = "\xFF\xFE" + utf16;
  while (oversize.size() <= kMaxStateFileBytes) oversize += EncodeText(u"; padding\r\n", CodePage::Utf16LE);
  const struct {
    const char* label;
    std::string bytes;
    bool damaged;
  } cases[] = {
      {"UTF-16 without a mark", utf16, false},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff", 18), true},
      {"empty", "", true},
      {"text without sections", "TextSize=34\n", true},
      {"truncated", ("\xFF\xFE" + utf16).substr(0, 15), true},
      {"oversize", oversize, true},
  };
  seconds_ = 1700000000;  // 2023-11-14 22:13:20 UTC
  std::tm local{};
  const std::time_t when = static_cast<std::time_t>(seconds_);
  localtime_r(&when, &local);
  char stamp[32];
  // The expected aside name is the ini path plus ".damaged-" and the clock's time, formatted in
  // local time.
  std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &local);
  const std::u16string aside = IniPath() + Utf8ToWide(stamp);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes the aside left by the previous case, so each case checks only its own.
    std::filesystem::remove(ToPath(aside));
    ASSERT_TRUE(WriteFileAtomic(IniPath(), c.bytes));
    // Fresh fakes and a fresh shell for each case, so told and the log start empty.
    Log log;
    FakeView view{log};
    view.iniPath = IniPath();
    view.backgrounds = 3;
    FakeFrame frame{log};
    FakeApp app{log, &frame, &view};
    ShellLifecycle shell{app, Folder(), [this] { return seconds_; }};
    ASSERT_TRUE(shell.Start(kScreen));
    if (!c.damaged) {
      EXPECT_EQ(shell.settings().text.textSize, 34);
      EXPECT_EQ(shell.settings().look.backgroundIndex, 1);
      EXPECT_TRUE(app.told.empty());
      EXPECT_FALSE(FileExists(aside));
      continue;
    }
    // A damaged file gives the built-in default text size, PageGeometry::kTextSize.
    EXPECT_EQ(shell.settings().text.textSize, PageGeometry::kTextSize);
    EXPECT_EQ(ReadFileBytes(aside), c.bytes);
    ASSERT_EQ(app.told.size(), 1u);
    // The one message includes the aside path, so the user can find the kept file.
    EXPECT_NE(app.told[0].find(WideToUtf8(aside)), std::string::npos) << app.told[0];
    shell.Close();
    shell.Exit();
    // Closing and exiting write the defaults to a new ini file, while the aside keeps the original
    // bytes unchanged.
    EXPECT_TRUE(ProfileFile(IniPath()).Get(u"Size", u"TextSize"));  // the defaults, in a new file
    EXPECT_EQ(ReadFileBytes(aside), c.bytes);
  }
}

TEST_F(ShellLifecycleTest, ADamagedColourFileIsKeptAsideAndTheUserTold) {
  const std::u16string colours = Folder() + u"control/Color.xml";
  ASSERT_TRUE(WriteFileAtomic(colours, "garbage"));
  app_.damagedColours = colours;
  ASSERT_TRUE(shell_.Start(kScreen));
  // The damaged colour file is no longer at its path. The message names it by its .damaged- aside
  // name.
  EXPECT_FALSE(FileExists(colours));
  ASSERT_EQ(app_.told.size(), 1u);
  EXPECT_NE(app_.told[0].find("颜色文件"), std::string::npos);
  EXPECT_NE(app_.told[0].find("Color.xml.damaged-"), std::string::npos);
}

TEST_F(ShellLifecycleTest, TheInitialLockPasswordIsASetting) {
  WriteIni(u"[Mima]\r\nMima=whatever\r\nInitial=24680\r\n");
  ASSERT_TRUE(shell_.Start(kScreen));
  EXPECT_EQ(shell_.values().LockPassword, u"24680");
  // Initial sets both the lock password and the label. The face shows as "0" because the file has
  // no FontName key. The background is -1 because this view reports no backgrounds.
  EXPECT_NE(log_.IndexOf("view.BuildScreens 0|初始密码 24680|-1"), -1);
}

TEST_F(ShellLifecycleTest, WithoutASavedVoiceTheEnginesMandarinVoiceIsChosenAndKept) {
  // No voice saved, one outside the list, the Mandarin voice missing (engine's unnamed default).
  struct Row {
    const char16_t* ini;
    int engineVoice, expected;
  };
  // Rows cover four cases. With nothing saved, the engine's voice 2 is kept. With 3 saved but only
  // 3 voices, the index is out of range and the engine's 1 is used. A saved 1 beats the engine's
  // 2. When neither gives a voice, 0 is chosen. Close then writes the chosen voice as nVoice.
  for (const Row& r : {Row{u"[Size]\r\nTextSize=30\r\n", 2, 2}, Row{u"[Voice]\r\nnVoice=3\r\n", 1, 1},
                       Row{u"[Voice]\r\nnVoice=1\r\n", 2, 1}, Row{u"[Size]\r\nTextSize=30\r\n", -1, 0}}) {
    Log log;
    FakeView view(log);
    view.voices = 3;
    view.engineVoice = r.engineVoice;
    view.iniPath = IniPath();
    FakeFrame frame(log);
    FakeApp app(log, &frame, &view);
    WriteIni(r.ini);
    ShellLifecycle shell(app, Folder(), [] { return 0; });
    ASSERT_TRUE(shell.Start(kScreen));
    shell.StartVoices();
    EXPECT_NE(log.IndexOf("view.SelectVoice " + std::to_string(r.expected)), -1) << WideToUtf8(r.ini);
    EXPECT_EQ(shell.settings().voice.index, r.expected);
    shell.Close();
    EXPECT_NE(ReadIni().find(u"nVoice=" + Utf8ToWide(std::to_string(r.expected))), std::u16string::npos);
  }
}

TEST(ShellBackgroundIndex, IsClampedIntoTheDefaultSet) {
  struct Row {
    int index, count, expected;
  };
  // An index outside 0 to count - 1 becomes the last one, so both 3 and -1 become 2 when count is
  // 3. With no pictures at all, every index becomes -1.
  for (const Row& r : {Row{0, 3, 0}, Row{2, 3, 2}, Row{3, 3, 2}, Row{-1, 3, 2}, Row{0, 0, -1}, Row{5, 0, -1}}) {
    EXPECT_EQ(ClampBackgroundIndex(r.index, r.count), r.expected) << r.index << " of " << r.count;
  }
}

TEST(ShellOpeningRemarks, TopicFollowsTheRandomNumberModuloFour) {
  const std::u16string topics[] = {u"名言", u"哲理", u"唐诗", u"英语"};
  // For example, 4294967295 % 4 = 3, which gives 英语.
  for (std::uint32_t r : {0u, 1u, 2u, 3u, 4u, 7u, 4294967295u}) EXPECT_EQ(TopicForRandom(r), topics[r % 4]) << r;
}

TEST(ShellScreen, TaskbarAndWindowPlacement) {
  // When the usable height equals the screen height, the taskbar height is 30. Otherwise it is the
  // difference, here 1080 - 1040 = 40.
  EXPECT_EQ(TaskbarHeightFor({1920, 1080, 1080}), 30);  // no panel
  EXPECT_EQ(TaskbarHeightFor({1920, 1080, 1040}), 40);
  ProcessValues v;
  v.TaskbarHeight = TaskbarHeightFor({1366, 768, 768});
  ApplyWindowMode(v, {1366, 768, 768});
  // For 1366 by 768 there is no panel, so the taskbar is 30. The window is 1000 wide at (1366 -
  // 1000) / 2 = 183 and is 768 - 30 = 738 high.
  EXPECT_EQ(MainWindowRect(v, {1366, 768, 768}), (WindowRect{183, 0, 1000, 738}));
  // A screen narrower than the page: centred, starting left of the screen; C division
  // truncates toward zero.
  EXPECT_EQ(MainWindowRect(v, {800, 600, 600}).x, -100);
  // (801 - 1000) / 2 = -199 / 2, which truncates to -99.
  EXPECT_EQ(MainWindowRect(v, {801, 600, 600}).x, -99);
}

TEST_F(ShellLifecycleTest, AnEmptyDisplayNameShowsTheProductName) {
  // values() can be changed before Start. Start replaces an empty display name with Zerrin and
  // uses it as the window text.
  shell_.values().DisplayName.clear();
  ASSERT_TRUE(shell_.Start(kScreen));
  EXPECT_NE(log_.IndexOf("frame.SetWindowText Zerrin"), -1);
  EXPECT_EQ(shell_.values().DisplayName, u"Zerrin");
}

TEST_F(ShellLifecycleTest, NoWindowMeansNoStart) {
  // With no frame and no view, Start fails and Close has nothing to hide. The two-argument
  // constructor uses the default clock.
  FakeApp failing(log_, nullptr, nullptr);
  ShellLifecycle shell(failing, Folder());
  EXPECT_FALSE(shell.Start(kScreen));
  shell.Close();  // nothing to close
  EXPECT_EQ(log_.IndexOf("frame.Hide"), -1);
}

// A window closed before its first frame (or never made) starts no speech engine.
TEST_F(ShellLifecycleTest, NoVoicesWithoutAWindow) {
  // Voices requested after Close, or after a failed Start, never start the speech engine.
  ASSERT_TRUE(shell_.Start(kScreen));
  shell_.Close();
  shell_.StartVoices();
  FakeApp failing(log_, nullptr, nullptr);
  ShellLifecycle never(failing, Folder());
  EXPECT_FALSE(never.Start(kScreen));
  never.StartVoices();
  EXPECT_EQ(log_.IndexOf("view.StartSpeechEngine"), -1);
}

TEST_F(ShellLifecycleTest, CloseAndExitRunInOrderAndWriteEverySetting) {
  // The decorations' 7 and 3 become the saved curLine and bannerLine.
  view_.decorations = {7, 3};
  ASSERT_TRUE(shell_.Start(kScreen));
  shell_.settings().text.codeSize = 18;  // changed while running: the colour file records it
  const std::size_t started = log_.entries().size();
  shell_.Close();
  EXPECT_TRUE(shell_.closing());
  EXPECT_EQ(shell_.Exit(), 0);
  auto log = log_.entries();
  // Drops the start-up entries so that only the close and exit steps are compared.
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
  // Empty faces are not written, so neither FontName key exists.
  EXPECT_FALSE(file.Get(u"FontName", u"FontName"));
  EXPECT_FALSE(file.Get(u"FontName", u"CodeFontName"));
  EXPECT_EQ(file.GetInt(u"Line", u"curLine", 0), 7);  // as the decorations were created
  EXPECT_EQ(file.GetInt(u"Line", u"bannerLine", 0), 3);
  EXPECT_EQ(file.GetString(u"Kaitoubai", u"Kaitoubai", u""), shell_.settings().remarks.topic);
  EXPECT_FALSE(file.GetString(u"Mima", u"Mima", u"").empty());

  shell_.Close();  // a second close changes nothing
  EXPECT_EQ(log_.entries().size(), started + expected.size());
}

// The tree opens at the width the reader last dragged it to, in this run and the next; a width
// no window could show (a hand-edited file) gives the default.
TEST_F(ShellLifecycleTest, TheTreeWidthIsKeptBetweenRuns) {
  // A stored 310 is used as it is. A stored 0, -5 or 99999 is rejected and the tree opens at the
  // default of 240.
  for (const auto& [stored, opened] : {std::pair{u"310", 310}, {u"0", 240}, {u"-5", 240}, {u"99999", 240}}) {
    WriteIni(std::u16string(u"[Window]\r\nTreeWidth=") + stored + u"\r\n");
    ShellLifecycle shell(app_, Folder(), [this] { return seconds_; });
    ASSERT_TRUE(shell.Start(kScreen));
    EXPECT_EQ(frame_.treeWidth, opened) << WideToUtf8(stored);
    frame_.treeWidth = 275;  // dragged while running
    shell.Close();
    EXPECT_EQ(shell.Exit(), 0);
    // Close and Exit write the width as dragged, 275, whatever was stored before.
    EXPECT_EQ(ProfileFile(IniPath()).GetInt(u"Window", u"TreeWidth", 0), 275);
  }
}

TEST_F(ShellLifecycleTest, CloseWaitsForBusyWorkersBeforeTheViewGoesAway) {
  ASSERT_TRUE(shell_.Start(kScreen));
  // Clearing all three idle events makes Close wait on each worker instead of passing straight
  // through.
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
  // Both stop requests come before the picture worker finishes, so Close requests every stop
  // before it waits.
  EXPECT_LT(log_.IndexOf("view.RequestRepaintTickerStop"), log_.IndexOf("pictures finished"));
  // Close waits for the ticker to go idle before marking the view closing.
  EXPECT_LT(log_.IndexOf("ticker finished"), log_.IndexOf("view.MarkClosing"));
  // The reading worker's wait falls between MarkClosing and FreeScreens, so the screens are freed
  // only after reading has stopped.
  EXPECT_LT(log_.IndexOf("reading finished"), log_.IndexOf("view.FreeScreens"));
  EXPECT_LT(log_.IndexOf("view.FreeScreens"), log_.IndexOf("frame.Destroy"));
}

}  // namespace
}  // namespace zerrin
