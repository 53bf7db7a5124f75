// The library page and the contents screen as the reader sees them, with the page's bars,
// against golden pictures. The pictures are the program folder's own (the build's), the page is
// plain paper, the library a small fixture.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "golden_compare.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"

namespace zerrin {
namespace {

class ScreensGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink(std::filesystem::path(ZERRIN_PROGRAM_DIR) / "control", folder_.path() / "control");
    for (const char* name : {"藏书库/0001_上卷/0001_开篇.xml", "藏书库/0002_下卷/x.txt", "藏书库/红楼梦.txt",
                             "藏书库/Journey.TXT", "藏书库/西游记/0001_第一回 灵根育孕源流出.xml",
                             "藏书库/西游记/0002_第二回 悟彻菩提真妙理.xml", "藏书库/西游记/0003_mail.xml",
                             "藏书库/西游记/序.xml"}) {
      const std::u16string path = folder_.File(Utf8ToWide(name));
      ASSERT_TRUE(CreateFolderPath(path));
      ASSERT_TRUE(WriteFileAtomic(path, "x"));
    }
    reader_ = InstallReader(page_, SystemLibraryPlaces(folder_.folder(), u"/home/reader", u""));
    page_.Resize(kWidth, kHeight);
    page_.BuildButtonBars();
  }
  QImage Paint() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QtCanvas canvas(image);
    page_.Paint(canvas);
    return image;
  }

  static constexpr int kWidth = 1000, kHeight = 420;
  test::TempFolder folder_{"zerrin_screens"};
  NoPageWindow window_;
  QtPictureSource pictures_;
  ColourSettings colours_;
  PageController page_{window_, PageServices{folder_.folder(), pictures_, colours_}};
  Reader reader_;
};

TEST_F(ScreensGoldenTest, LibraryPage) {
  reader_.navigation->ShowLibraryRoot();
  testing::ExpectMatchesGolden(Paint(), "library_page");
}

TEST_F(ScreensGoldenTest, ContentsScreen) {
  reader_.navigation->ShowBook(folder_.File(u"藏书库/西游记/"));
  testing::ExpectMatchesGolden(Paint(), "contents_screen");
}

}  // namespace
}  // namespace zerrin
