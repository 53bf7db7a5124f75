// The Qt clipboard and desktop shell under the offscreen platform. Nothing here may start a
// program: only requests the shell refuses before handing them to the desktop are made.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <filesystem>

#include "platform/file_icon.h"
#include "platform/file_system.h"
#include "platform/large_image.h"
#include "platform/qt_canvas.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_desktop_shell.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

// Sets HTML together with its plain form and reads both through Qt's own clipboard, so the check
// covers what is actually stored there rather than only what QtClipboard reports. Text must give
// the plain form. A later SetText must leave no HTML behind, and it must keep an emoji that needs
// a surrogate pair in UTF-16.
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

// Every Status is produced while the table is initialised, so all seven requests are made before
// any check runs. The first three are refused for their scheme. The next two are not usable
// addresses at all. The last two name a file that is never created in the temporary folder.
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
  // ASSERT rather than EXPECT, so error() is only read from a Status that failed.
  for (const auto& c : cases) {
    ASSERT_FALSE(c.status) << c.name;
    EXPECT_EQ(c.status.error().code, c.code) << c.name;
    EXPECT_FALSE(c.status.error().message.empty()) << c.name;
  }
}

// HOME points at an empty temporary folder and XDG_CONFIG_HOME at a folder with no user-dirs file,
// so no desktop is configured. DesktopFolder must then answer the home folder itself. Once a
// Desktop subfolder exists, it must answer that subfolder, with a trailing slash in both cases.
TEST(QtDesktopShellTest, DesktopFolderFallsBackToHome) {
  test::TempFolder home("zerrin_home");
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().string().c_str());
  qputenv("XDG_CONFIG_HOME", (home.path() / "config").string().c_str());  // no user-dirs.dirs there
  // The same shell is asked twice, so its answer must be worked out on each call and not kept from
  // the first one.
  QtDesktopShell shell;
  const std::u16string without = shell.DesktopFolder();
  std::filesystem::create_directory(home.path() / "Desktop");
  const std::u16string with = shell.DesktopFolder();
  qputenv("HOME", oldHome);
  qputenv("XDG_CONFIG_HOME", oldConfig);
  // qputenv with an empty value leaves XDG_CONFIG_HOME set but empty, so a variable that was unset
  // before is unset again here.
  if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");

  EXPECT_EQ(without, home.folder());
  EXPECT_EQ(with, home.folder() + u"Desktop/");
}

TEST(QtDesktopShellTest, MountedVolumesIncludeTheRoot) {
  const std::vector<std::u16string> volumes = QtDesktopShell().MountedVolumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_NE(std::find(volumes.begin(), volumes.end(), u"/"), volumes.end());
  // Every volume, not only the root, must end in a slash.
  for (const auto& v : volumes) EXPECT_EQ(v.back(), u'/');
}

// A picture with a gradient and, when `alpha`, translucent pixels: stretching blends neighbours.
QImage TestPicture(int width, int height, bool alpha) {
  // Only ARGB32 keeps the alpha channel; RGB32 drops it. For a width of 40, the pixel at x = 20
  // has red 20 * 255 / 40 = 127. Its alpha is 40 + 20 % 200 = 60, and alpha stays between 40 and
  // 239, so no pixel is fully clear or fully opaque. At a width of 1000 the alpha wraps back to 40
  // at x = 200.
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x * y) % 256, alpha ? 40 + x % 200 : 255));
  return image;
}

// What the canvas shows of `picture` drawn over `target` on a grey page.
QImage DrawnOnCanvas(const Picture& picture, const IntRect& target, QSize size = {120, 80}) {
  QImage page(size, QImage::Format_RGB32);
  // A known grey lets translucent pixels blend into the same colour in both drawings.
  page.fill(QColor(128, 128, 128));
  QtCanvas canvas(page);
  canvas.DrawPicture(picture, 0, target);
  return page;
}

// The same drawn by QPainter straight from the file, stretched as the page draws pictures.
QImage DrawnByPainter(const QString& file, const IntRect& target, QSize size = {120, 80}) {
  QImage page(size, QImage::Format_RGB32);
  page.fill(QColor(128, 128, 128));
  QPainter painter(&page);
  // Smooth filtering is the stretch the canvas must reproduce pixel for pixel.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Decoded afresh on every call, so this reference never sees the copy that QtPictureSource
  // keeps.
  const QImage image(file);
  painter.drawImage(QRectF(target.left, target.top, target.width(), target.height()), image,
                    QRectF(0, 0, image.width(), image.height()));
  return page;
}

TEST(QtPictureSourceTest, KeptPicturesDrawAsTheFileAndFollowItOnDisk) {
  test::TempFolder temp("zerrin_pictures");
  const std::u16string path = temp.File(u"背景.png");
  const QString file = QString::fromStdU16String(path);
  QtPictureSource source;
  // Load answers nullptr for a file that does not exist.
  EXPECT_EQ(source.Load(path), nullptr);  // not there yet

  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "translucent" : "opaque");
    // The height is 20 for the opaque file and 21 for the translucent one. The Height check can
    // therefore tell the newly written file from the picture kept after the first round.
    ASSERT_TRUE(TestPicture(40, 20 + alpha, alpha).save(file));
    const std::unique_ptr<Picture> picture = source.Load(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Height(), 20 + alpha);  // the file written last, not the one kept before
    // Stretched twice (the second time from the kept copy), shrunk, and at its own size.
    for (const IntRect target : {IntRect{5, 7, 105, 67}, IntRect{5, 7, 105, 67}, IntRect{0, 0, 30, 9},
                                 IntRect{3, 4, 43, 24 + alpha}}) {
      // Each IntRect is read as left, top, right, bottom. So {5, 7, 105, 67} is a 100x60 stretch
      // of the 40x20 picture, drawn twice to exercise the kept copy. {0, 0, 30, 9} is a shrink.
      // {3, 4, 43, 24 + alpha} is the picture's own size.
      EXPECT_EQ(DrawnOnCanvas(*picture, target), DrawnByPainter(file, target))
          << target.left << "," << target.top << " " << target.width() << "x" << target.height();
    }
  }

  std::filesystem::remove(std::filesystem::path(path));
  // With the file removed, Load must answer nullptr again instead of the copy it drew from before.
  EXPECT_EQ(source.Load(path), nullptr);
}

// A background the size of a screen: decoded into, and stretched onto, buffers of huge pages.
TEST(QtPictureSourceTest, LargePicturesDrawAsTheFile) {
  test::TempFolder temp("zerrin_pictures");
  const std::u16string path = temp.File(u"大.png");
  const QString file = QString::fromStdU16String(path);
  const QSize page(1000, 1100);
  QtPictureSource source;
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "translucent" : "opaque");
    ASSERT_TRUE(TestPicture(1000, 1080, alpha).save(file));
    const std::unique_ptr<Picture> picture = source.Load(path);
    ASSERT_NE(picture, nullptr);
    // 997 - 3 by 1037 - 3 gives a 994x1034 target, just short of the 1000x1080 picture; the last
    // target is the picture's own size. The page is 1000x1100, taller than the picture.
    for (const IntRect target : {IntRect{3, 3, 997, 1037}, IntRect{3, 3, 997, 1037}, IntRect{0, 0, 1000, 1080}})
      EXPECT_EQ(DrawnOnCanvas(*picture, target, page), DrawnByPainter(file, target, page)) << target.width();
  }
}

// The program's icon: the files that exist, at their sizes, drawn as an icon of the same files.
TEST(FileIconTest, ShowsTheFilesThatExistAsAnIconOfThemWould) {
  test::TempFolder temp("zerrin_icon");
  const QString small = QString::fromStdU16String(temp.File(u"48.png"));
  const QString large = QString::fromStdU16String(temp.File(u"128.png"));
  const QString missing = QString::fromStdU16String(temp.File(u"256.png"));
  ASSERT_TRUE(TestPicture(48, 48, true).save(small));
  ASSERT_TRUE(TestPicture(128, 128, false).save(large));
  // A list whose only file is missing must give a null icon.
  EXPECT_TRUE(FileIcon({{missing, QSize(256, 256)}}).isNull());

  // The missing 256 entry must be dropped, so the icon should match the plain QIcon built from the
  // two files that exist.
  const QIcon icon = FileIcon({{small, QSize(48, 48)}, {large, QSize(128, 128)}, {missing, QSize(256, 256)}});
  QIcon expected;
  expected.addFile(small, QSize(48, 48));
  expected.addFile(large, QSize(128, 128));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
  // 64 and 16 were never added, so Qt scales them from the files; both icons must scale to
  // identical pixels.
  for (const QSize size : {QSize(48, 48), QSize(128, 128), QSize(64, 64), QSize(16, 16)})
    EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage()) << size.width();
}

TEST(NewLargeImageTest, IsAnOrdinaryImageOfItsSizeAndFormat) {
  for (const QSize size : {QSize(40, 30), QSize(994, 1034), QSize(1001, 999)}) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8}) {
      const QImage ordinary(size, format);
      QImage large = NewLargeImage(size, format);
      ASSERT_EQ(large.size(), size);
      ASSERT_EQ(large.format(), format);
      EXPECT_EQ(large.bytesPerLine(), ordinary.bytesPerLine());
      large.fill(Qt::transparent);
      // Changing the copy's last pixel must leave the original unchanged.
      QImage copy = large;  // copied on write, the mapping untouched
      copy.setPixelColor(size.width() - 1, size.height() - 1, Qt::red);
      EXPECT_NE(copy, large);
      // A painter over the whole large image must give the same pixels as an ordinary image filled
      // with that colour.
      QPainter(&large).fillRect(QRect(QPoint(0, 0), size), QColor(10, 200, 30));
      QImage expected = ordinary;
      expected.fill(QColor(10, 200, 30));
      EXPECT_EQ(large, expected) << size.width() << " " << format;
    }
  }
  // An empty size gives a null image.
  EXPECT_TRUE(NewLargeImage(QSize(), QImage::Format_RGB32).isNull());
}

}  // namespace
}  // namespace zerrin
