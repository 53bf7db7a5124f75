// The page controller without a window or a QApplication: a recording window, a fake picture
// source and a recording canvas stand in for Qt.

#include "view/core/page/page_controller.h"

#include <gtest/gtest.h>

#include "document/chapter_file.h"
#include <algorithm>
#include <utility>
#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "support/fake_glyph_metrics.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

using testing::RecordingWindow;

// A module standing for a bar along the top of the page: it takes clicks above y = 100 and
// the commands it knows, and draws nothing.
class TopStrip final : public PageModule {
 public:
  std::string_view Name() const override { return "top strip"; }
  bool OnClick(Point at, MouseButton) override {
    if (at.y >= 100) return false;
    clicks.push_back(at);
    return true;
  }
  bool OnCommand(int id) override { return id == 42; }
  std::vector<Point> clicks;
};

class PageControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"第" + std::u16string(1, static_cast<char16_t>(u'一' + i % 9)) + u"段，文字在此。\n";
    path_ = folder_.File(u"0001_章.xml");
    ASSERT_TRUE(WriteImportedChapter(path_, text));
    page_.Resize(1000, 800);
  }

  test::TempFolder folder_{"zerrin_controller"};
  std::u16string path_;
  RecordingWindow window_;
  testing::FakePictureSource pictures_;
  ColourSettings colours_;
  PageController page_{window_, PageServices{folder_.folder(), pictures_, colours_}};
};

TEST_F(PageControllerTest, OpensAChapterBelowTheTopBarWithTheCaretAtItsStart) {
  ASSERT_TRUE(page_.OpenChapter(path_));
  const Chapter& chapter = page_.chapter();
  ASSERT_TRUE(chapter.root);
  EXPECT_EQ(page_.shownScreen(), ScreenId::ChapterPage);
  EXPECT_EQ(chapter.root->y, page_.geometry().topMargin);
  EXPECT_EQ(chapter.currentBlock, chapter.root->first->first);
  EXPECT_EQ(chapter.currentChar->ch, u'第');
  EXPECT_FALSE(chapter.modified);
  EXPECT_GT(window_.repaints, 0);

  testing::RecordingCanvas canvas(1000, 800);
  page_.Paint(canvas);
  EXPECT_FALSE(canvas.Of(testing::Op::Text).empty());
  EXPECT_EQ(canvas.Of(testing::Op::Fill).front().colour, kPaperColour) << "plain paper without a background";
}

// Western words are set by the advances of the face the chapter is drawn in, laid out again when
// the face changes.
TEST_F(PageControllerTest, WesternWordsTakeTheChapterFacesAdvances) {
  test::FakeGlyphMetrics glyphs;
  PageController page{window_, PageServices{.programFolder = folder_.folder(), .pictures = pictures_, .colours = colours_, .glyphs = &glyphs}};
  page.Resize(1000, 800);
  const std::u16string path = folder_.File(u"0002_章.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"输入abc试试\n"));
  ASSERT_TRUE(page.OpenChapter(path));
  auto advanceOfB = [&page] {
    for (const charItem* c = page.chapter().root->first->first->firstChar; c; c = c->next) {
      if (c->ch == u'b') return c->right - c->left;
    }
    return -1.0;
  };
  const int size = page.geometry().textSize;
  EXPECT_DOUBLE_EQ(advanceOfB(), 0.5 * size);
  EXPECT_EQ(glyphs.asked.back(), std::make_pair(std::u16string(u"楷体"), size));
  page.SetFaces(u"Monaco", u"");
  EXPECT_DOUBLE_EQ(advanceOfB(), 0.6 * size);
  page.SetTextSizes(40, page.geometry().codeSize);
  EXPECT_EQ(glyphs.asked.back(), std::make_pair(std::u16string(u"Monaco"), 40));
  EXPECT_DOUBLE_EQ(advanceOfB(), 0.6 * 40);
}

// The page follows the view's width: the default page is the 1000-pixel one; a narrower view
// keeps its text inside the page (left of the scroll thumb's strip) and uses most of it, and a
// wider one keeps the default text width. The chapter is re-flowed each time, its text unchanged.
TEST_F(PageControllerTest, ThePageFollowsTheViewsWidth) {
  std::u16string text;
  for (int i = 0; i < 8; ++i) text += u"白水过桥，这是一段很长的文字，读书人在灯下慢慢地看，看到夜深人静的时候才睡。\n";
  const std::u16string path = folder_.File(u"0002_长.xml");
  ASSERT_TRUE(WriteImportedChapter(path, text));
  ASSERT_TRUE(page_.OpenChapter(path));
  EXPECT_EQ(page_.geometry().lineLength, PageGeometry::kLineLength);
  EXPECT_EQ(page_.chapter().root->x, 125);
  std::u16string characters = text;
  std::erase(characters, u'\n');
  const struct {
    int width, leastTextWidth, mostTextWidth;
  } cases[] = {{1280, 680, 725}, {800, 540, 620}, {560, 380, 440}, {485, 320, 380}, {1000, 680, 725}};
  for (const auto& c : cases) {
    page_.Resize(c.width, 800);
    const chunk& root = *page_.chapter().root;
    double left = 1e9, right = 0;
    std::u16string shown;
    for (const chunk* paragraph = root.first; paragraph; paragraph = paragraph->next) {
      for (const chunk* line = paragraph->first; line; line = line->next) {
        for (const charItem* ch = line->firstChar; ch; ch = ch->next) {
          if (ch->ch < 32) continue;
          left = std::min(left, ch->left);
          right = std::max(right, ch->right);
          shown += ch->ch;
        }
      }
    }
    EXPECT_GE(left, 0) << c.width;
    EXPECT_LE(right, c.width - 35) << c.width << ": the text ends before the scroll thumb's strip";
    EXPECT_GE(right - left, c.leastTextWidth) << c.width << ": the text uses the page";
    EXPECT_LE(right - left, c.mostTextWidth) << c.width;
    EXPECT_EQ(shown, characters) << c.width;
  }
  EXPECT_EQ(page_.geometry().lineLength, PageGeometry::kLineLength) << "back at 1000 pixels, the default page";
  EXPECT_EQ(page_.chapter().root->x, 125);
}

TEST_F(PageControllerTest, ErrorsComeBackAndAFileWithoutAChapterGivesAnEmptyPage) {
  ASSERT_TRUE(page_.OpenChapter(path_));
  const chunk* before = page_.chapter().root.get();
  const Status missing = page_.OpenChapter(folder_.File(u"absent.xml"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), MakeError(ErrorCode::NotFound, u"文件不存在或正在使用中"));
  EXPECT_EQ(page_.chapter().root.get(), before) << "the page keeps its chapter";
  EXPECT_TRUE(window_.reported.empty()) << "the caller decides what to show";

  const std::u16string plain = folder_.File(u"plain.xml");
  ASSERT_TRUE(WriteFileAtomic(plain, "not a chapter"));
  EXPECT_EQ(page_.OpenChapter(plain, PageController::IfNotAChapter::Refuse).error().code, ErrorCode::WrongKind);
  EXPECT_EQ(page_.chapter().root.get(), before);
  ASSERT_TRUE(page_.OpenChapter(plain));
  const chunk* root = page_.chapter().root.get();
  ASSERT_TRUE(root && root->first && root->first->first);
  EXPECT_EQ(root->first->first->firstChar->ch, u'\r');
  EXPECT_EQ(root->first->next, nullptr);
}

TEST_F(PageControllerTest, ADamagedChapterOpensForReadingOnlyAndSaysSo) {
  const std::string whole = *ReadFileBytes(path_);
  const std::string cut = whole.substr(0, whole.size() / 2);
  ASSERT_TRUE(WriteFileAtomic(path_, cut));
  ASSERT_TRUE(page_.OpenChapter(path_));
  EXPECT_TRUE(page_.chapter().damaged);
  ASSERT_TRUE(page_.chapter().root && page_.chapter().root->first);
  EXPECT_NE(page_.chapter().root->first->first->firstChar, nullptr) << "what could be read is on the page";
  EXPECT_EQ(page_.caption(), u"  " + std::u16string(kDamagedChapterShown));
  page_.chapter().modified = true;
  EXPECT_FALSE(SaveChapter(page_.chapter(), path_, page_.geometry()));
  EXPECT_EQ(ReadFileBytes(path_), cut);

  // A whole chapter next: the caption says nothing of damage any more.
  ASSERT_TRUE(WriteFileAtomic(path_, whole));
  ASSERT_TRUE(page_.OpenChapter(path_));
  EXPECT_FALSE(page_.chapter().damaged);
  EXPECT_EQ(page_.caption(), kIdleCaption);
}

TEST_F(PageControllerTest, WheelScrollsTwentyFivePixelsANotchWithinTheTree) {
  ASSERT_TRUE(page_.OpenChapter(path_));
  const chunk& root = *page_.chapter().root;
  const int top = root.y;
  const chunk* firstLine = root.first->first;
  const int firstLineY = firstLine->y;

  struct Step {
    int delta;
    int expectedOffset;  // how far above its first place the tree stands afterwards
    bool moved;
  } steps[] = {
      {-120, 25, true},   // one notch down
      {-240, 75, true},   // two notches
      {120, 50, true},    // one back up
      {360, 0, true},     // past the top: clamped at 0
      {120, 0, false},    // already at the top
  };
  for (const Step& s : steps) {
    EXPECT_EQ(page_.Wheel(Point{500, 400}, s.delta), s.moved) << s.delta;
    EXPECT_EQ(root.y, top - s.expectedOffset) << s.delta;
    EXPECT_EQ(firstLine->y, firstLineY - s.expectedOffset) << "the tree is placed again";
  }
  // Far down: the last screen ends with the tree's end at the page's bottom.
  page_.Wheel(Point{500, 400}, -120 * 1000);
  EXPECT_EQ(root.y, top - (root.height - (page_.height() - page_.TreeTop())));
}

TEST_F(PageControllerTest, ScreensStepThroughTheChapterAPageAtATime) {
  ASSERT_TRUE(page_.OpenChapter(path_));
  const chunk& root = *page_.chapter().root;
  const int top = root.y;
  const int step = 800 - top;  // the page below the top bar
  const int screens = page_.ScreenCount();
  EXPECT_EQ(screens, (root.height + step - 1) / step);
  ASSERT_GE(screens, 2);
  // The last screen ends with the chapter's last line at the bottom, never past it.
  const int lastScroll = root.height - step;
  page_.ShowScreen(1);
  EXPECT_EQ(root.y, top - std::min(step, lastScroll));
  page_.ShowScreen(screens + 5);  // past the last: the last
  EXPECT_EQ(root.y, top - std::min((screens - 1) * step, lastScroll));
  page_.ShowScreen(0);
  EXPECT_EQ(root.y, top);

  // Columns: the first screen holds the rightmost columns against the page's right margin.
  page_.SetVertical(true);
  EXPECT_EQ(root.right, 1000 - 50);
  const int columnScreens = page_.ScreenCount();
  EXPECT_EQ(columnScreens, (root.width + 899) / 900);
  page_.ShowScreen(1);
  EXPECT_EQ(root.right, 1000 - 50 + 900);
}

TEST_F(PageControllerTest, ClicksGoToTheModuleUnderThePointElseToTheScreenOnDisplay) {
  auto strip = std::make_unique<TopStrip>();
  TopStrip& bar = *strip;
  page_.AddModule(std::move(strip));
  ASSERT_TRUE(page_.OpenChapter(path_));
  const Chapter& chapter = page_.chapter();

  EXPECT_TRUE(page_.Click(Point{300, 50}, MouseButton::Left));
  EXPECT_EQ(bar.clicks.size(), 1u);
  EXPECT_EQ(chapter.currentBlock, chapter.root->first->first) << "the chapter saw nothing";

  // The third line's fourth character: the chapter page places the caret there.
  const chunk* line = chapter.root->first->next->next->first;
  const charItem* fourth = line->firstChar->next->next->next;
  EXPECT_TRUE(page_.Click(Point{static_cast<int>(fourth->left) + 8, line->y + 10}, MouseButton::Left));
  EXPECT_EQ(bar.clicks.size(), 1u);
  EXPECT_EQ(chapter.currentBlock, line);
  EXPECT_EQ(chapter.currentChar, fourth);
  // Right of a short line its carriage return; far below the chapter nothing is hit.
  EXPECT_TRUE(page_.Click(Point{line->right + 200, line->y + 10}, MouseButton::Left));
  EXPECT_EQ(chapter.currentChar->ch, u'\r');
  EXPECT_FALSE(page_.Click(Point{500, chapter.root->bottom + 200}, MouseButton::Left));
  EXPECT_EQ(chapter.currentBlock, line);

  EXPECT_TRUE(page_.Command(42));
  EXPECT_FALSE(page_.Command(43));
}

TEST_F(PageControllerTest, FirstUpdateStepsReachTheWindowAndTheBackgroundSet) {
  const std::u16string folder = folder_.folder() + u"control/IMG/背景/默认/";
  ASSERT_TRUE(CreateFolderPath(folder));
  for (const char16_t* name : {u"b.jpg", u"a.png", u"notes.txt"}) {
    ASSERT_TRUE(WriteFileAtomic(folder + name, "x"));
    pictures_.Add(folder + name);
  }
  page_.PrepareWindow();
  page_.CreateDrawingSurface();
  EXPECT_EQ(window_.prepared, 1);
  EXPECT_EQ(window_.surfaces, 1);
  ASSERT_EQ(page_.ListDefaultBackgrounds(), 2);
  EXPECT_EQ(page_.defaultBackgrounds().front(), folder + u"a.png");

  ScreenSetup setup;
  setup.backgroundIndex = 1;
  page_.BuildScreens(setup);
  testing::RecordingCanvas canvas(1000, 800);
  page_.Paint(canvas);
  const auto drawn = canvas.Of(testing::Op::Picture);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, folder + u"b.jpg");
}

}  // namespace
}  // namespace zerrin
