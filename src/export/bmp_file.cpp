/*
 * Converts between PixelImage and BMP bytes. Encoding writes the 14-byte file header, then the
 * 40-byte info header, then 24-bit rows bottom-up, each padded to BitmapRowSize. Decoding checks
 * the headers and copies 24- or 32-bit rows of either orientation into a top-row-first image of
 * 0x00RRGGBB pixels. Every multi-byte field is little-endian, written by Put16/Put32 and read by
 * Get16/Get32.
 */
#include "export/bmp_file.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/file_system.h"

namespace zerrin {
namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
// The pixel data starts right after both headers, at byte 54.
constexpr int kPixelOffset = kFileHeader + kInfoHeader;

// Low byte first; bits above the lowest 16 are dropped.
void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::uint32_t Get16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
// Reads without a bounds check; DecodeBitmapFile first requires at least 54 bytes, which covers
// the fields it reads (up to byte 33).
std::uint32_t Get32(std::string_view b, std::size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

}  // namespace

std::string EncodeBitmapFile(const PixelImage& image) {
  // Example: width 3 gives 9 pixel bytes, rounded up to a row of 12, so padding is 3.
  const std::uint32_t row = static_cast<std::uint32_t>(BitmapRowSize(image.width));
  const std::uint32_t imageSize = row * static_cast<std::uint32_t>(image.height);
  std::string out;
  out.reserve(kPixelOffset + imageSize);
  out += "BM";
  // The file size: pixel bytes plus the 54 header bytes.
  Put32(out, imageSize + kPixelOffset);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, kPixelOffset);
  Put32(out, kInfoHeader);
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up rows
  Put16(out, 1);
  Put16(out, 24);
  // Compression, image size, resolutions and colour counts are all 0.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  const std::size_t padding = row - static_cast<std::uint32_t>(image.width) * 3;
  // Image rows are written last first, because the positive height stored above means bottom-up
  // order.
  for (int y = image.height - 1; y >= 0; --y) {
    const std::uint32_t* p = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    for (int x = 0; x < image.width; ++x) {
      out.push_back(static_cast<char>(p[x] & 0xFF));          // blue
      out.push_back(static_cast<char>((p[x] >> 8) & 0xFF));   // green
      out.push_back(static_cast<char>((p[x] >> 16) & 0xFF));  // red
    }
    out.append(padding, '\0');
  }
  return out;
}

bool SaveBitmapFile(const PixelImage& image, std::u16string_view path) {
  if (!image.valid()) return false;
  return WriteFileAtomic(path, EncodeBitmapFile(image));
}

std::optional<PixelImage> DecodeBitmapFile(std::string_view b) {
  if (b.size() < kPixelOffset || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  // Pixels are read from the stored offset rather than 54, which allows larger headers or a colour
  // table in between.
  const std::uint32_t offset = Get32(b, 10);
  const std::uint32_t headerSize = Get32(b, 14);
  // A header of at least 40 bytes keeps the fields read at bytes 18 to 33 inside it.
  if (headerSize < kInfoHeader) return std::nullopt;
  const auto width = static_cast<std::int32_t>(Get32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(Get32(b, 22));
  const std::uint32_t bits = Get16(b, 28);
  const std::uint32_t compression = Get32(b, 30);
  // 32-bit rows may come as bit fields in the usual order; anything else compressed is refused.
  if ((bits != 24 && bits != 32) || !(compression == 0 || (compression == 3 && bits == 32))) return std::nullopt;
  // A negative height means top-down rows; INT32_MIN is refused because std::abs of it overflows.
  if (width <= 0 || width > 65535 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min())
    return std::nullopt;
  const int height = std::abs(rawHeight);
  if (height > 65535) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>(BitmapRowSize(width, static_cast<int>(bits)));
  // Division avoids overflow in row * height: with 100 bytes after the offset and rows of 12, 8
  // rows fit, so a height of 9 is refused.
  if (offset > b.size() || (b.size() - offset) / row < static_cast<std::size_t>(height)) return std::nullopt;
  PixelImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::size_t step = bits / 8;
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store image row 0 last: with height 4, y = 0 reads stored row 3.
    const int stored = rawHeight > 0 ? height - 1 - y : y;
    const std::size_t start = offset + static_cast<std::size_t>(stored) * row;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(x) * step;
      // Each pixel's bytes are blue, green, red; with 32 bits, step 4 skips the fourth byte.
      const std::uint32_t blue = static_cast<std::uint8_t>(b[at]);
      const std::uint32_t green = static_cast<std::uint8_t>(b[at + 1]);
      const std::uint32_t red = static_cast<std::uint8_t>(b[at + 2]);
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          red << 16 | green << 8 | blue;
    }
  }
  return image;
}

std::optional<PixelImage> ReadBitmapFile(std::u16string_view path) {
  // None both when the file cannot be read and when its bytes do not decode.
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeBitmapFile(*bytes);
}

}  // namespace zerrin
