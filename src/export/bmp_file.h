#pragma once
// Bitmap (.bmp) files of the picture export: 24 bits per pixel, rows stored bottom-up, the
// 14-byte file header and the 40-byte information header with every field not named zero.

#include <optional>
#include <string>
#include <string_view>

#include "platform/pixel_image.h"

namespace zerrin {

// Bytes of one stored row: the pixels' bytes rounded up to a multiple of 4.
constexpr int BitmapRowSize(int width, int bitsPerPixel = 24) { return (bitsPerPixel * width + 31) / 32 * 4; }

// The whole file. REQUIRES: a valid image.
std::string EncodeBitmapFile(const PixelImage& image);

// Writes the file (an existing one is replaced); false when it could not be written or the
// image is not valid.
bool SaveBitmapFile(const PixelImage& image, std::u16string_view path);

// Reads an uncompressed 24- or 32-bit bitmap, stored bottom-up or top-down. None for anything
// else or a file cut short.
std::optional<PixelImage> DecodeBitmapFile(std::string_view bytes);
std::optional<PixelImage> ReadBitmapFile(std::u16string_view path);

}  // namespace zerrin
