// Bitmap files of the picture export: the exact header fields, bottom-up rows with padding, and
// the same pixels read back by Qt, by ImageMagick and by our own reader. Picture file names.

#include "export/bmp_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "export/picture_files.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"
#include "synthetic_pictures.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

// Reads a little-endian 16-bit field at byte offset at; U32 joins two of these reads.
std::uint32_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// Builds a detailed picture, so swapped channels or rows would show up as differences.
PixelImage PhotoLike(int width, int height) {
  gif::Frame f = gif::testing::PhotoLikeFrame(width, height, 3, 7);
  return PixelImage{f.width, f.height, std::move(f.pixels)};
}

// Returns Qt's pixels without their alpha byte, in the 0xRRGGBB layout the byte checks below also
// use.
PixelImage FromQt(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  PixelImage out{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
  return out;
}

TEST(BitmapFile, APageOf1000By700IsA24BitBottomUpFileThatQtAndImageMagickReadBackEqual) {
  test::TempFolder folder("zerrin_bmp");
  const PixelImage page = PhotoLike(1000, 700);
  // The non-ASCII folder name checks that paths are passed through as UTF-16.
  const std::u16string path = folder.File(u"图像/0.bmp");
  ASSERT_TRUE(CreateFolderPath(path));
  ASSERT_TRUE(SaveBitmapFile(page, path));

  const std::string b = ReadFileBytes(path).value();
  const std::uint32_t row = 3000;  // 1000 * 3 is already a multiple of 4
  // 54 header bytes, then 700 rows of 3000 bytes each: 2,100,054 bytes in all.
  ASSERT_EQ(b.size(), 54u + row * 700u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(U32(b, 2), 54u + row * 700u);  // file size
  EXPECT_EQ(U32(b, 6), 0u);                // two reserved words
  EXPECT_EQ(U32(b, 10), 54u);              // pixel offset
  // Next comes the 40-byte info header: its size, the width, the height, one plane and 24 bits per
  // pixel.
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 1000u);
  EXPECT_EQ(U32(b, 22), 700u) << "positive height: rows stored bottom-up";
  EXPECT_EQ(U16(b, 26), 1u);
  EXPECT_EQ(U16(b, 28), 24u);
  // Compression, image size, both resolutions and both colour counts are all left at 0.
  for (std::size_t field = 30; field < 54; field += 4) EXPECT_EQ(U32(b, field), 0u) << "field at " << field;
  // The first stored row is the picture's bottom row, blue first.
  const std::uint32_t bottomLeft = page.at(0, 699);
  // Byte 54 is that pixel's blue and byte 56 is its red.
  EXPECT_EQ(static_cast<std::uint8_t>(b[54]), bottomLeft & 0xFF);
  EXPECT_EQ(static_cast<std::uint8_t>(b[56]), bottomLeft >> 16 & 0xFF);

  EXPECT_EQ(FromQt(QImage(QString::fromStdU16String(path))), page) << "Qt's reader";
  EXPECT_EQ(ReadBitmapFile(path), page) << "our own reader";

  // The remaining check needs an outside tool, so it is skipped where the tool is missing; the
  // checks above have already run.
  if (!fs::exists("/usr/bin/convert")) GTEST_SKIP() << "ImageMagick (imagemagick) is not installed";
  const fs::path raw = folder.path() / "page.rgb";
  // The raw output is 8-bit RGB, three bytes per pixel, with rows top-down like page.pixels.
  const std::string command =
      "/usr/bin/convert '" + (folder.path() / "图像" / "0.bmp").string() + "' -depth 8 'rgb:" + raw.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string rgb = ReadFileBytes(FromPath(raw)).value_or("");
  ASSERT_EQ(rgb.size(), 1000u * 700u * 3u);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    const std::uint32_t p = page.pixels[i];
    differing += static_cast<std::uint8_t>(rgb[3 * i]) != (p >> 16 & 0xFF) ||
                 static_cast<std::uint8_t>(rgb[3 * i + 1]) != (p >> 8 & 0xFF) ||
                 static_cast<std::uint8_t>(rgb[3 * i + 2]) != (p & 0xFF);
  }
  EXPECT_EQ(differing, 0u) << "ImageMagick's reader";
}

TEST(BitmapFile, RowsArePaddedToFourBytesWhateverTheWidth) {
  // Rows of 1, 2, 3, 4, 5 and 333 pixels take 4, 8, 12, 12, 16 and 1000 bytes, which covers
  // padding of 0 to 3 bytes.
  for (int width : {1, 2, 3, 4, 5, 333}) {
    const PixelImage image = PhotoLike(width, 3);
    const std::string b = EncodeBitmapFile(image);
    const std::size_t row = static_cast<std::size_t>(BitmapRowSize(width));
    EXPECT_EQ(row % 4, 0u);
    EXPECT_GE(row, static_cast<std::size_t>(width) * 3);
    // Together with the checks above, this makes the row size the 3-byte width rounded up to the
    // next multiple of 4.
    EXPECT_LT(row, static_cast<std::size_t>(width) * 3 + 4);
    EXPECT_EQ(b.size(), 54 + row * 3) << width;
    EXPECT_EQ(DecodeBitmapFile(b), image) << width;
    QImage qt;
    ASSERT_TRUE(qt.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<int>(b.size()), "BMP"));
    EXPECT_EQ(FromQt(qt), image) << width;
  }
}

TEST(BitmapFile, TheReaderTakesTopDownAnd32BitFilesAndRefusesWhatItCannotRead) {
  const PixelImage image = PhotoLike(7, 5);
  // A top-down copy: the height negated and the rows in picture order.
  const std::string b = EncodeBitmapFile(image);
  std::string topDown = b.substr(0, 54);
  const std::size_t row = static_cast<std::size_t>(BitmapRowSize(7));
  // The rows are copied in reverse of the file's bottom-up order, which puts them in picture
  // order.
  for (int y = 4; y >= 0; --y) topDown += b.substr(54 + static_cast<std::size_t>(y) * row, row);
  const std::int32_t negative = -5;
  // A height of -5 in the field at byte 22 marks the rows as top-down.
  std::memcpy(topDown.data() + 22, &negative, 4);
  EXPECT_EQ(DecodeBitmapFile(topDown), image);
  // 32 bits per pixel: blue, green, red and a spare byte per pixel, no padding.
  std::string wide = b.substr(0, 54);
  // Only the bits-per-pixel byte changes; 7 pixels × 4 bytes gives 28-byte rows that need no
  // padding.
  wide[28] = 32;
  for (int y = 4; y >= 0; --y)
    for (int x = 0; x < 7; ++x) {
      const std::uint32_t p = image.at(x, y);
      wide += {static_cast<char>(p & 0xFF), static_cast<char>(p >> 8 & 0xFF), static_cast<char>(p >> 16 & 0xFF), '\xFF'};
    }
  EXPECT_EQ(DecodeBitmapFile(wide), image);

  // A file one byte short of its last row is refused rather than read past its end.
  EXPECT_FALSE(DecodeBitmapFile(b.substr(0, b.size() - 1))) << "cut short";
  EXPECT_FALSE(DecodeBitmapFile("GIF89a")) << "not a bitmap";
  std::string paletted = b;
  // A file with 8 bits per pixel is refused.
  paletted[28] = 8;
  EXPECT_FALSE(DecodeBitmapFile(paletted)) << "8 bits per pixel";
}

TEST(PictureFileName, IsPictureFileNameLooksForTheFourLowerCaseExtensions) {
  const struct {
    std::u16string_view name;
    bool picture;
  } cases[] = {
      {u"a.jpg", true},       {u"a.jpeg", true},       {u"a.bmp", true},   {u"a.png", true},
      {u"a.JPG", false},      {u"a.gif", false},       {u"jpg", false},    {u"a.jpg.txt", true},
      {u"/x/y/背景.png", true}, {u"a.pngx", true},       {u"", false},
  };
  // Only the four lower-case extensions count. The test expects a match even where the extension
  // does not end the name, as in a.jpg.txt and a.pngx, while a bare "jpg" with no dot is not a
  // match.
  for (const auto& c : cases) EXPECT_EQ(IsPictureFileName(c.name), c.picture) << WideToUtf8(c.name);
}

}  // namespace
}  // namespace zerrin
