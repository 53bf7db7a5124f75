/*
 * Drives the settings window CCorlorTagDlg through Qt test events. A RecordingSettingsTarget
 * serves as the page, so each change that reaches the page appears as a text line in calls. ShowIn
 * creates the window into a QPointer, or reshows the one it already holds. The basic page edits
 * settings_ in place and forwards sizes, faces and backgrounds to the page. The animation switch
 * only changes settings_. The fixture saves three small pictures in a temporary folder as the
 * background set.
 */
#include "app/settings_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/basic_settings_page.h"
#include "platform/interface_language.h"
#include "recording_settings_target.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

using Calls = std::vector<std::u16string>;

// The settings window over a page with three background pictures of its own.
class SettingsWindowTest : public ::testing::Test {
 protected:
  // Creates three 100 by 108 pictures, each with its own hue (40, 80 and 120), so each list item
  // has an icon to draw.
  SettingsWindowTest() {
    settings_.text.face = u"楷体";
    settings_.text.codeFace = u"Monaco";
    std::vector<std::u16string> paths;
    for (int n = 1; n <= 3; ++n) {
      QImage picture(100, 108, QImage::Format_RGB32);
      picture.fill(QColor::fromHsv(40 * n, 40, 240));
      // The name is built from the digit: n = 2 gives "0" + "2" + ".jpg", which is 02.jpg.
      paths.push_back(folder_.File(u"0" + std::u16string(1, char16_t(u'0' + n)) + u".jpg"));
      EXPECT_TRUE(picture.save(QString::fromStdU16String(paths.back())));
    }
    page_ = std::make_unique<testing::RecordingSettingsTarget>(paths);
  }
  // The window has no parent, so the fixture deletes it. Through the QPointer, the delete does
  // nothing if the window is already gone.
  ~SettingsWindowTest() override { delete window_; }

  CCorlorTagDlg& Show() { return CCorlorTagDlg::ShowIn(window_, settings_, *page_, nullptr); }

  test::TempFolder folder_{"zerrin_settings"};
  Settings settings_;
  std::unique_ptr<testing::RecordingSettingsTarget> page_;
  QPointer<CCorlorTagDlg> window_;
};

TEST_F(SettingsWindowTest, SizesFacesAndAnimationApplyAtOnce) {
  CBasicSettingsPage& basic = Show().basicPage();
  // Shows 30, the size a default Settings holds, because the fixture set only the faces.
  EXPECT_EQ(basic.textSize().value(), 30);
  EXPECT_EQ(page_->calls, Calls{});  // opening shows the settings, it changes none

  // One Up step applies at once. The page gets 31 together with the unchanged code size of 22.
  QTest::keyClick(&basic.textSize(), Qt::Key_Up);
  EXPECT_EQ(page_->calls, Calls{u"sizes 31 22"});
  EXPECT_EQ(settings_.text.textSize, 31);

  // Typed digits wait for Enter: "40" is not laid out first as 4.
  QSpinBox& code = basic.codeSize();
  code.setFocus();
  // Ctrl+A selects the spin box's text, so the typed digits replace it rather than adding to it.
  QTest::keyClick(&code, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&code, "40");
  EXPECT_EQ(page_->calls.size(), 1u);
  QTest::keyClick(&code, Qt::Key_Return);
  EXPECT_EQ(page_->calls.back(), u"sizes 31 40");
  EXPECT_EQ(settings_.text.codeSize, 40);

  QComboBox& codeFace = basic.codeFace();
  EXPECT_EQ(codeFace.currentText(), QStringLiteral("Monaco"));
  // Item 0 is 默认. Choosing it empties settings_.text.codeFace, and the page receives an empty code
  // face after the bar.
  EXPECT_EQ(codeFace.itemText(0), QStringLiteral("默认"));
  codeFace.setCurrentIndex(0);
  EXPECT_EQ(page_->calls.back(), u"faces 楷体|");
  EXPECT_EQ(settings_.text.codeFace, u"");

  QCheckBox& animation = basic.scoreAnimation();
  // Clicks at x = 8 to hit the check box itself rather than its label text.
  QTest::mouseClick(&animation, Qt::LeftButton, {}, QPoint(8, animation.height() / 2));  // on the box
  EXPECT_EQ(settings_.animation.scoreAnimation, 1);
  EXPECT_EQ(page_->calls.size(), 3u);  // the page is not told of the animation switch
}

TEST_F(SettingsWindowTest, ChoosingABackgroundDrawsThePageOnIt) {
  QListWidget& list = Show().basicPage().backgrounds();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(1)->text(), QStringLiteral("02")) << "listed without the extension";
  EXPECT_FALSE(list.item(1)->icon().isNull());
  EXPECT_EQ(list.currentRow(), 0);

  // Clicks the centre of the third item, which selects index 2 and applies it at once.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
  EXPECT_EQ(page_->calls, Calls{u"background 2"});
  EXPECT_EQ(settings_.look.backgroundIndex, 2);
  // The Left key moves the current item back one, to 1, and that change also reaches the page and
  // settings_.
  QTest::keyClick(&list, Qt::Key_Left);
  EXPECT_EQ(page_->calls.back(), u"background 1");
  EXPECT_EQ(settings_.look.backgroundIndex, 1);
}

TEST_F(SettingsWindowTest, IsOneWindowShownAgainWithTheCurrentSettings) {
  CCorlorTagDlg& first = Show();
  EXPECT_TRUE(first.isVisible());
  EXPECT_FALSE(first.isModal());
  EXPECT_EQ(&Show(), &first);
  ASSERT_EQ(first.tabs().count(), 1);
  EXPECT_EQ(first.tabs().tabText(0), QStringLiteral("基本设置"));

  QPushButton* close = first.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
  EXPECT_EQ(close->text(), QStringLiteral("关闭"));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(first.isVisible());

  // Changed elsewhere while hidden (the preferences dialog): shown as it is now.
  settings_.text.textSize = 44;
  // The window reads settings_ again when shown, so values changed while it was hidden appear
  // without any call to the page.
  settings_.look.backgroundIndex = 2;
  EXPECT_EQ(&Show(), &first);
  EXPECT_TRUE(first.isVisible());
  EXPECT_EQ(first.basicPage().textSize().value(), 44);
  EXPECT_EQ(first.basicPage().backgrounds().currentRow(), 2);
  EXPECT_EQ(page_->calls, Calls{});

  // AddPage returns the new tab's index, which is 1 after the basic page.
  EXPECT_EQ(first.AddPage(new QWidget, QStringLiteral("代码设置")), 1);
  EXPECT_EQ(first.tabs().tabText(1), QStringLiteral("代码设置"));

  // A window destroyed with its parent is made afresh.
  auto parent = std::make_unique<QWidget>();
  // Deleting the window leaves window_ null, so ShowIn below creates a new window under the given
  // parent.
  delete window_;
  CCorlorTagDlg& child = CCorlorTagDlg::ShowIn(window_, settings_, *page_, parent.get());
  EXPECT_EQ(child.parent(), parent.get());
  parent.reset();
  // Destroying the parent destroyed its child window, and the QPointer turned null with it.
  EXPECT_TRUE(window_.isNull());
}

// The real default background set, when the build has laid out the program folder.
std::vector<std::u16string> DefaultBackgrounds() {
  // ZERRIN_PROGRAM_DIR comes from the build. If the folder is missing, QDir lists nothing and the
  // page gets no backgrounds. Files are listed in name order.
  std::vector<std::u16string> paths;
  const QDir set(QStringLiteral(ZERRIN_PROGRAM_DIR "/control/IMG/背景/默认"));
  for (const QString& name : set.entryList(QDir::Files, QDir::Name)) paths.push_back(set.filePath(name).toStdU16String());
  return paths;
}

TEST(SettingsWindow, ReadsInChineseWithTheInterfaceFace) {
  // Constructing an InterfaceLanguage on the application is the condition under which the window
  // is expected to show the title 设置 in the kInterfaceFamily font.
  const InterfaceLanguage language(*qApp);
  Settings settings;
  settings.look.backgroundIndex = 2;
  testing::RecordingSettingsTarget page(DefaultBackgrounds());
  QPointer<CCorlorTagDlg> window;
  CCorlorTagDlg& dialog = CCorlorTagDlg::ShowIn(window, settings, page, nullptr);
  // Lets pending events run before the title and font are checked.
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
  EXPECT_EQ(QFontInfo(dialog.font()).family(), QString::fromUtf8(kInterfaceFamily));
  // ZERRIN_SHOTS=DIR keeps a picture of the window for a person to look at.
  if (const char* shots = std::getenv("ZERRIN_SHOTS")) dialog.grab().save(QString::fromUtf8(shots) + "/settings.png");
  // Deleting through the QPointer removes the window made by ShowIn, which has no parent to own
  // it.
  delete window;
}

}  // namespace
}  // namespace zerrin
