// The header menu's button-style, web-page and new-chapter commands through the command table,
// with a recording target, a recording desktop shell and the settings file of a program folder.

#include "app/header_commands.h"
#include "platform/product.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/message_box.h"
#include "program_folder.h"
#include "support/recording_desktop_shell.h"

namespace zerrin {
namespace {

// Counts every SetButtonStyle as one repaint, so a test can check that a style command repaints
// exactly once.
class RecordingTarget final : public HeaderCommandTarget {
 public:
  int ButtonStyle() const override { return style; }
  void SetButtonStyle(int s) override {
    style = s;
    ++repaints;
  }
  void NewChapterInFreshTree() override { ++freshChapters; }

  int style = 0;
  int repaints = 0;
  int freshChapters = 0;
};

class HeaderCommandsTest : public testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The commands are registered once per test, with the settings file path inside the test's
    // program folder.
    AddHeaderCommands(table_, {target_, shell_, messages_, IniPath()});
  }

  CommandTable table_;
  RecordingTarget target_;
  test::RecordingDesktopShell shell_;
  RecordingMessageBox messages_;
};

TEST_F(HeaderCommandsTest, EachCommandSetsTheStyleOpensThePageOrStartsAFreshChapter) {
  using Action = test::RecordingDesktopShell::Action;
  struct Case {
    int id;
    int styleBefore;
    int styleAfter;
    bool opensPage;
    bool freshChapter;
  };
  // The style switch cycles 0→2→1→2. The web-page command sets style 1 before opening the page,
  // and the fresh-chapter command leaves the style alone.
  const Case cases[] = {
      {command::kSwitchButtonStyle, 0, 2, false, false},
      {command::kSwitchButtonStyle, 2, 1, false, false},
      {command::kSwitchButtonStyle, 1, 2, false, false},
      {command::kProductWebPage, 2, 1, true, false},
      {command::kProductWebPage, 1, 1, true, false},
      {command::kNewChapterInFreshTree, 2, 2, false, true},
  };
  // The home page in the settings file is used instead of the built-in address.
  WriteIni(u"[Web]\r\nHomePage=https://books.example/zerrin\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " from style " << c.styleBefore);
    // The target is reset for each case, but the shell keeps its calls, so the count is compared
    // with the one taken before dispatch.
    target_ = RecordingTarget{};
    target_.style = c.styleBefore;
    const std::size_t opened = shell_.calls().size();
    ASSERT_TRUE(table_.Dispatch(c.id));
    EXPECT_EQ(target_.style, c.styleAfter);
    EXPECT_EQ(target_.repaints, c.freshChapter ? 0 : 1) << "a style command repaints once";
    EXPECT_EQ(target_.freshChapters, c.freshChapter ? 1 : 0);
    ASSERT_EQ(shell_.calls().size(), opened + (c.opensPage ? 1 : 0));
    if (c.opensPage) {
      EXPECT_EQ(shell_.calls().back(), (test::RecordingDesktopShell::Call{Action::OpenAddress, u"https://books.example/zerrin"}));
    }
  }
  // None of the successful commands shows a message.
  EXPECT_TRUE(messages_.entries().empty());
  // A non-empty name is what puts an entry into the menu list.
  for (const int id : {command::kSwitchButtonStyle, command::kProductWebPage, command::kNewChapterInFreshTree})
    EXPECT_FALSE(table_.Find(id)->name.empty()) << id << " is offered in the header menu";
}

// No settings file is written here, so the page falls back to kProductSite.
TEST_F(HeaderCommandsTest, TheWebPageFallsBackToTheProductsAndAFailureIsShown) {
  ASSERT_TRUE(table_.Dispatch(command::kProductWebPage));
  ASSERT_EQ(shell_.calls().size(), 1u);
  EXPECT_EQ(shell_.calls().back().target, kProductSite) << "no settings file: the built-in address";

  // The shell's error text is shown as the only message, and the style is still set.
  shell_.FailWith(MakeError(ErrorCode::Unavailable, u"没有可用的浏览器"));
  ASSERT_TRUE(table_.Dispatch(command::kProductWebPage));
  ASSERT_EQ(messages_.entries().size(), 1u);
  EXPECT_EQ(messages_.entries().front().text, u"没有可用的浏览器");
  EXPECT_EQ(target_.style, 1) << "the style is set even when the browser fails";
}

}  // namespace
}  // namespace zerrin
