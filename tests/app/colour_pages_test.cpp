// The colour pages of the settings window driven through their controls: a chosen colour goes
// into its setting and repaints the page, the switches store their values, a scheme from the
// list replaces the colours, random colours follow their rules, and saving a scheme adds or
// replaces it.

#include "app/colour_pages.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/fake_clock.h"
#include "platform/message_box.h"

namespace zerrin {
namespace {

// Holds the colour state the pages edit, plus the recorders that the services below report into.
class ColourPagesTest : public ::testing::Test {
 protected:
  // Each repaint bumps repaints_. The colour chooser returns chosen_, where nullopt means
  // cancelled, and the name prompt returns name_.
  ColourPageServices Services() {
    return ColourPageServices{[this] { ++repaints_; }, clock_, messages_,
                              [this](std::int32_t) { return chosen_; }, [this] { return name_; }};
  }

  ColourState state_;
  test::FakeClock clock_;
  RecordingMessageBox messages_;
  int repaints_ = 0;
  std::optional<std::int32_t> chosen_;
  std::optional<std::u16string> name_;
};

TEST_F(ColourPagesTest, CodePageStoresEachChangeAndRepaints) {
  CCodeOnlyDlg page(state_, Services());
  page.Refresh();
  // Index 1 is the code background, 4 the parentheses and 13 the true/false value; the labels are
  // checked by their text.
  ASSERT_EQ(page.colourButtonCount(), 16u);
  EXPECT_EQ(page.colourButton(1).text(), "代码背景");
  EXPECT_EQ(page.colourButton(4).text(), "小括号");
  EXPECT_EQ(page.colourButton(13).text(), "真假值");

  // The chooser answers with this colour; button 13 writes it into current.TRUE and repaints once.
  chosen_ = 0x00123456;
  QTest::mouseClick(&page.colourButton(13), Qt::LeftButton);
  EXPECT_EQ(state_.current.TRUE, 0x00123456);
  EXPECT_EQ(repaints_, 1);
  chosen_.reset();  // cancelled: nothing changes
  QTest::mouseClick(&page.colourButton(13), Qt::LeftButton);
  EXPECT_EQ(state_.current.TRUE, 0x00123456);
  EXPECT_EQ(repaints_, 1);

  // The draw-background box starts checked. Clicking it stores 0 in DrawBg and counts as the
  // second repaint.
  EXPECT_TRUE(page.drawBackground().isChecked());
  QTest::mouseClick(&page.drawBackground(), Qt::LeftButton);
  EXPECT_EQ(state_.current.DrawBg, 0);
  EXPECT_EQ(repaints_, 2);
  // Each mode group stores the id of the button that was clicked.
  page.pubMode().button(3)->click();
  page.htmlMode().button(1)->click();
  EXPECT_EQ(state_.current.CodePubMode, 3);
  EXPECT_EQ(state_.current.CodeHtmlMode, 1);
}

// Random colours depend only on the clock's wall seconds. The function colours copy TRUE, and the
// code background differs from the code text.
TEST_F(ColourPagesTest, RandomCodeColoursAreSeededByTheClockAndTieTheFunctionsToTrue) {
  CCodeOnlyDlg page(state_, Services());
  clock_.SetWallSeconds(1000);
  QTest::mouseClick(&page.randomColours(), Qt::LeftButton);
  const ColourSettings first = state_.current;
  EXPECT_EQ(first.Fun, first.TRUE);
  EXPECT_EQ(first.DFun, first.TRUE);
  EXPECT_NE(first.CBg, first.CText);
  // Every generated colour keeps each channel below 255 and its top byte zero.
  for (const ColourButtonField& f : CodeColourButtons()) {
    const std::int32_t c = first.*f.setting;
    EXPECT_TRUE((c & 0xFF) < 255 && ((c >> 8) & 0xFF) < 255 && ((c >> 16) & 0xFF) < 255 && (c >> 24) == 0);
  }
  // The same second gives identical colours; each click still repaints.
  QTest::mouseClick(&page.randomColours(), Qt::LeftButton);
  EXPECT_EQ(state_.current, first) << "the same second draws the same colours";
  EXPECT_EQ(repaints_, 2);
}

TEST_F(ColourPagesTest, SchemesAreChosenFromTheListAndSavedUnderANewOrTheSameName) {
  // A scheme named from the default colours, with only the code background changed, so applying it
  // is visible in CBg.
  ColourScheme night = CodeSchemeFrom(ColourSettings{}, u"夜");
  night.CBg = 0x00111111;
  state_.CodeSchemes.push_back(night);
  CCodeOnlyDlg page(state_, Services());
  page.Refresh();
  ASSERT_EQ(page.schemes().count(), 1);
  QListWidgetItem* item = page.schemes().item(0);
  // Clicking the item in the list view applies its colours and repaints.
  QTest::mouseClick(page.schemes().viewport(), Qt::LeftButton, {}, page.schemes().visualItemRect(item).center());
  EXPECT_EQ(state_.current.CBg, 0x00111111);
  EXPECT_EQ(repaints_, 1);

  // A name that is not yet used appends a new scheme holding the current colours.
  name_ = u"日";
  state_.current.CBg = 0x00EEEEEE;
  QTest::mouseClick(&page.saveScheme(), Qt::LeftButton);
  ASSERT_EQ(state_.CodeSchemes.size(), 2u);
  EXPECT_EQ(state_.CodeSchemes[1].CBg, 0x00EEEEEE);
  EXPECT_EQ(page.schemes().count(), 2);

  name_ = u"夜";  // the same name: asked, and Yes replaces it in place
  messages_.SetAnswer(MessageAnswer::Yes);
  QTest::mouseClick(&page.saveScheme(), Qt::LeftButton);
  // The duplicate name raises exactly one question; the scheme count stays at 2, and the saved
  // colours replace slot 0.
  EXPECT_EQ(messages_.texts(), std::vector<std::u16string>{u"有重名配色方案，是否将其替换"});
  EXPECT_EQ(state_.CodeSchemes.size(), 2u);
  EXPECT_EQ(state_.CodeSchemes[0].CBg, 0x00EEEEEE);
  EXPECT_EQ(page.schemes().count(), 2);

  name_ = u"";  // an empty name does nothing
  QTest::mouseClick(&page.saveScheme(), Qt::LeftButton);
  EXPECT_EQ(state_.CodeSchemes.size(), 2u);
}

// The page-colour page has two colour buttons, with button 0 writing Bg. Its random buttons each
// change only their own group.
TEST_F(ColourPagesTest, PageColoursAndTheirRandomButtons) {
  CCodeCorlorDlg page(state_, Services());
  page.Refresh();
  ASSERT_EQ(page.colourButtonCount(), 2u);
  chosen_ = 0x00ABCDEF;
  QTest::mouseClick(&page.colourButton(0), Qt::LeftButton);
  EXPECT_EQ(state_.current.Bg, 0x00ABCDEF);

  const ColourSettings before = state_.current;
  QTest::mouseClick(&page.randomCode(), Qt::LeftButton);
  EXPECT_EQ(state_.current.Bg, before.Bg) << "the code button leaves the page colours";
  EXPECT_NE(state_.current.CBg, before.CBg);
  QTest::mouseClick(&page.randomPage(), Qt::LeftButton);
  EXPECT_NE(state_.current.Bg, before.Bg);
  // Three repaints: one for the chosen colour and one for each random button.
  EXPECT_EQ(repaints_, 3);

  name_ = u"纸";
  // Schemes saved from this page go to PageSchemes and leave CodeSchemes untouched.
  QTest::mouseClick(&page.saveScheme(), Qt::LeftButton);
  ASSERT_EQ(state_.PageSchemes.size(), 1u);
  EXPECT_EQ(state_.PageSchemes[0].Bg, state_.current.Bg);
  EXPECT_TRUE(state_.CodeSchemes.empty());
}

}  // namespace
}  // namespace zerrin
