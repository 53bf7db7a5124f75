// The Qt clipboard and desktop shell under the offscreen platform. Nothing here may start a
// program: only requests the shell refuses before handing them to the desktop are made.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_desktop_shell.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

TEST(QtClipboardTest, HtmlGoesWithItsPlainFormAndTextReplacesBoth) {
  QtClipboard clipboard;
  clipboard.SetHtml(u"<p style=\"color:red\">第一章</p>", u"第一章");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains(QStringLiteral("color:red")));
  EXPECT_EQ(clipboard.Text(), u"第一章");

  clipboard.SetText(u"只有文字 😀");
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());
  EXPECT_EQ(clipboard.Text(), u"只有文字 😀");
}

TEST(QtDesktopShellTest, RefusesWhatItMustNotOpen) {
  QtDesktopShell shell;
  test::TempFolder temp("zerrin_shell");
  const struct {
    const char* name;
    Status status;
    ErrorCode code;
  } cases[] = {
      {"file address", shell.OpenAddress(u"file:///etc/passwd"), ErrorCode::Refused},
      {"script address", shell.OpenAddress(u"javascript:alert(1)"), ErrorCode::Refused},
      {"custom scheme", shell.OpenAddress(u"steam://run/1"), ErrorCode::Refused},
      {"no scheme", shell.OpenAddress(u"不是网址"), ErrorCode::InvalidArgument},
      {"no host", shell.OpenAddress(u"https://"), ErrorCode::InvalidArgument},
      {"missing file", shell.OpenFile(temp.File(u"无.txt")), ErrorCode::NotFound},
      {"reveal missing file", shell.RevealFile(temp.File(u"无.txt")), ErrorCode::NotFound},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.status) << c.name;
    EXPECT_EQ(c.status.error().code, c.code) << c.name;
    EXPECT_FALSE(c.status.error().message.empty()) << c.name;
  }
}

TEST(QtDesktopShellTest, DesktopFolderFallsBackToHome) {
  test::TempFolder home("zerrin_home");
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().string().c_str());
  qputenv("XDG_CONFIG_HOME", (home.path() / "config").string().c_str());  // no user-dirs.dirs there
  QtDesktopShell shell;
  const std::u16string without = shell.DesktopFolder();
  std::filesystem::create_directory(home.path() / "Desktop");
  const std::u16string with = shell.DesktopFolder();
  qputenv("HOME", oldHome);
  qputenv("XDG_CONFIG_HOME", oldConfig);
  if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");

  EXPECT_EQ(without, home.folder());
  EXPECT_EQ(with, home.folder() + u"Desktop/");
}

TEST(QtDesktopShellTest, MountedVolumesIncludeTheRoot) {
  const std::vector<std::u16string> volumes = QtDesktopShell().MountedVolumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_NE(std::find(volumes.begin(), volumes.end(), u"/"), volumes.end());
  for (const auto& v : volumes) EXPECT_EQ(v.back(), u'/');
}

}  // namespace
}  // namespace zerrin
