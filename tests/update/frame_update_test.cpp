// The main frame's part: the update list refreshed at start-up on its own thread, and command
// 33410 opening the update dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <thread>

#include "app/main_frame.h"
#include "app/settings.h"
#include "codecolour/colour_settings.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/profile_file.h"
#include "support/test_environment.h"
#include "app/update_ui/web_update_dlg.h"
#include "update/update_list.h"

namespace zerrin {
namespace {

constexpr char kListUrl[] = "https://updates.example.cn/down/Ombrel/TempUpdate.txt";

class FrameUpdateTest : public ::testing::Test {
 protected:
  void SetServer(std::u16string_view server) {
    ProfileFile settings(SettingsPath(env_.programFolder()));
    settings.Set(u"Update", u"Server", server);
    ASSERT_TRUE(CreateFolderPath(SettingsPath(env_.programFolder())));
    ASSERT_TRUE(settings.Save());
  }
  test::TestEnvironment env_{"zerrin_frame_update"};
  ColourSettings colours_;
  const std::string list_ = EncodeText(u"1-2\nhttps://pan.example.cn/s/abc\n1-control\\说明.txt\n", CodePage::Ansi);
};

TEST_F(FrameUpdateTest, StartUpCheckFetchesTheListOnlyWhenAServerIsSet) {
  env_.http().RespondOk(kListUrl, list_);
  {
    CMainFrame frame(env_.env(), colours_);
    frame.StartUpdateCheck();
  }  // the frame joins its check
  EXPECT_TRUE(env_.http().requests().empty());
  EXPECT_FALSE(FileExists(UpdateListPath(env_.programFolder())));

  SetServer(u"updates.example.cn");
  {
    CMainFrame frame(env_.env(), colours_);
    frame.StartUpdateCheck();
    // Closing the frame would stop a check still under way; give it time to finish.
    for (int i = 0; i < 500 && !FileExists(UpdateListPath(env_.programFolder())); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(env_.http().requests().size(), 1u);
  EXPECT_EQ(env_.http().requests()[0].url, kListUrl);
  EXPECT_EQ(ReadFileBytes(UpdateListPath(env_.programFolder())), list_);
}

TEST_F(FrameUpdateTest, CommandOpensTheDialogOnceAndChecksOnlyOnFirstUse) {
  SetServer(u"updates.example.cn");
  ASSERT_TRUE(CreateFolderPath(UpdateListPath(env_.programFolder())));
  ASSERT_TRUE(WriteFileAtomic(UpdateListPath(env_.programFolder()), list_));
  CMainFrame frame(env_.env(), colours_);
  ASSERT_TRUE(frame.OnCommand(command::kOnlineUpdate));
  auto* dlg = frame.findChild<CCWebUpdatePrjDlg*>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  ASSERT_EQ(dlg->list().count(), 2);
  EXPECT_EQ(dlg->list().item(1)->text(), QStringLiteral("control\\说明.txt"));

  // Later uses show the same dialog as it was; its own check command rebuilds the list.
  ASSERT_TRUE(WriteFileAtomic(UpdateListPath(env_.programFolder()), "1-2\nhttps://pan.example.cn\n"));
  dlg->hide();
  ASSERT_TRUE(frame.OnCommand(command::kOnlineUpdate));
  EXPECT_EQ(frame.findChildren<CCWebUpdatePrjDlg*>().size(), 1);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->list().count(), 2);
  dlg->OnCommand(CCWebUpdatePrjDlg::kCheck);
  EXPECT_EQ(dlg->list().count(), 1);
}

}  // namespace
}  // namespace zerrin
