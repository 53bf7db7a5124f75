// The publish dialog and the queued window side of the worker's events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <thread>

#include "app/publish_ui/publish_dialog.h"
#include "app/publish_ui/qt_publish_events.h"

namespace zerrin {
namespace {

// Controls are found by object name. OK stays disabled until both site and user are filled in.
// Login() trims the site, keeps the password exactly as typed, and leaves the trust box unticked
// by default.
TEST(PublishDialog, AsksForSiteUserAndHiddenPasswordAndTrustsNothingUnlessTicked) {
  CPublishDlg dialog;
  auto* site = dialog.findChild<QLineEdit*>("site");
  auto* user = dialog.findChild<QLineEdit*>("user");
  auto* password = dialog.findChild<QLineEdit*>("password");
  auto* trust = dialog.findChild<QCheckBox*>("trust");
  QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ASSERT_TRUE(site && user && password && trust && ok);

  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(trust->isChecked());
  EXPECT_FALSE(ok->isEnabled());
  site->setText(QStringLiteral("  blog.example.com "));
  EXPECT_FALSE(ok->isEnabled());  // a user name is needed too
  user->setText(QStringLiteral("编辑"));
  EXPECT_TRUE(ok->isEnabled());
  password->setText(QStringLiteral(" 密 码 "));

  const BlogLogin login = dialog.Login();
  EXPECT_EQ(login.site, u"blog.example.com");
  EXPECT_EQ(login.user, u"编辑");
  EXPECT_EQ(login.password, u" 密 码 ");  // a password is taken as typed
  EXPECT_FALSE(login.trustServer);

  // Saves a picture of the dialog only when ZERRIN_SHOT_DIR names a folder.
  if (const char* shot = std::getenv("ZERRIN_SHOT_DIR")) {
    dialog.show();
    dialog.grab().save(QString::fromUtf8(shot) + QStringLiteral("/publish_dialog.png"));
  }
}

// Calls made on a worker thread are queued to the window's thread. Nothing is delivered until that
// thread processes events, and then each callback runs there.
TEST(QtPublishEvents, WorkerTextsAreShownOnTheInterfaceThread) {
  QObject window;
  std::vector<std::u16string> titles, messages;
  std::vector<std::thread::id> threads;
  QtPublishEvents events(
      &window, [&](const std::u16string& t) { titles.push_back(t), threads.push_back(std::this_thread::get_id()); },
      [&](const std::u16string& m) { messages.push_back(m), threads.push_back(std::this_thread::get_id()); });
  std::thread worker([&] {
    events.Title(u"正在创建分类：书");
    events.Message(u"未能创建分类");
  });
  worker.join();
  EXPECT_TRUE(titles.empty());  // nothing runs on the worker
  // Delivers the queued title and message on this thread, which the thread ids checked below
  // confirm.
  QApplication::processEvents();
  EXPECT_EQ(titles, std::vector<std::u16string>{u"正在创建分类：书"});
  EXPECT_EQ(messages, std::vector<std::u16string>{u"未能创建分类"});
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace zerrin
