/*
 * Builds animated GIFs in the picture folder. JoinFrameFiles reads the numbered frame bitmaps
 * through ReadBitmapFile and feeds each one to a single GifEncoder as a 24-bit frame. It then
 * hands the finished bytes to WriteAnimation, which creates the folder, takes a path from
 * TakeAnimationPath and writes atomically. EncodeFolderAnimation decodes any pictures through
 * ImageTools and returns the bytes without writing them. In both, Begin runs once, before the
 * first AddFrame, so the first usable picture fixes the screen size.
 */
#include "export/animation_files.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "export/bmp_file.h"
#include "export/gif_writer.h"
#include "export/picture_files.h"
#include "platform/file_system.h"

namespace zerrin {
namespace {

// Moves the pixels out of `image`, leaving its vector empty; 24 bits makes ReduceColours build a
// palette from the 0x00RRGGBB pixels.
gif::Frame ToFrame(PixelImage&& image, std::uint16_t delay) {
  gif::Frame frame;
  frame.width = image.width;
  frame.height = image.height;
  frame.bitsPerPixel = 24;
  frame.pixels = std::move(image.pixels);
  frame.delay = delay;
  return frame;
}

// Delays repeat in a cycle: with delays {10, 20}, frame 3 gets delays[3 % 2] = 20.
std::uint16_t DelayOf(std::span<const std::uint16_t> delays, int i) {
  if (delays.empty()) return kBaseFrameDelay;
  return delays[static_cast<std::size_t>(i) % delays.size()];
}

void RemoveFile(const std::u16string& path) {
  // The error is discarded, so a frame file that cannot be removed only stays behind.
  std::error_code ignored;
  std::filesystem::remove(ToPath(path), ignored);
}

}  // namespace

Result<std::u16string> WriteAnimation(std::u16string_view pictureFolder, std::string_view gif, std::mt19937& random) {
  CreateFolderPath(pictureFolder);
  const std::u16string path = TakeAnimationPath(pictureFolder, random);
  if (!WriteFileAtomic(path, gif)) return MakeError(ErrorCode::WriteFailed, u"无法写入动画：" + path);
  return path;
}

Result<std::u16string> JoinFrameFiles(std::u16string_view pictureFolder, int count, std::span<const std::uint16_t> delays,
                                      std::mt19937& random) {
  const std::u16string first = NumberedBitmapPath(pictureFolder, 0);
  // A count of 0 or less reads nothing and is reported as frame 0 missing.
  std::optional<PixelImage> image = count > 0 ? ReadBitmapFile(first) : std::nullopt;
  if (!image) return MakeError(ErrorCode::NotFound, u"无法读取动画帧：" + first);
  gif::GifEncoder encoder;
  encoder.Begin(image->width, image->height);
  if (!encoder.AddFrame(ToFrame(std::move(*image), DelayOf(delays, 0))))
    return MakeError(ErrorCode::Damaged, u"无法读取动画帧：" + first);
  int written = 1;
  // A frame that fails to read or encode stops the loop; the frames already added still make up
  // the GIF.
  for (; written < count; ++written) {
    image = ReadBitmapFile(NumberedBitmapPath(pictureFolder, written));
    if (!image || !encoder.AddFrame(ToFrame(std::move(*image), DelayOf(delays, written)))) break;
  }
  Result<std::u16string> path = WriteAnimation(pictureFolder, encoder.Finish(), random);
  if (!path) return path;
  // Runs only after the GIF is written, over every index below count, including frames after one
  // that ended the loop.
  for (int i = 0; i < count; ++i) RemoveFile(NumberedBitmapPath(pictureFolder, i));
  return path;
}

Result<FolderAnimation> EncodeFolderAnimation(std::span<const std::u16string> pictures, ImageTools& tools,
                                              std::uint16_t delay) {
  FolderAnimation result;
  gif::GifEncoder encoder;
  int width = 0, height = 0;
  for (const std::u16string& path : pictures) {
    std::optional<PixelImage> image = tools.Decode(path);
    // 65535 is the largest side a GIF header can hold.
    if (!image || !image->valid() || image->width > 65535 || image->height > 65535) {
      ++result.skipped;
      continue;
    }
    // The first picture that decodes fixes the size, even when earlier ones were skipped.
    if (result.frames == 0) {
      width = image->width;
      height = image->height;
      encoder.Begin(width, height);
    } else if (image->width != width || image->height != height) {
      image = tools.Scale(*image, width, height);
    }
    if (!encoder.AddFrame(ToFrame(std::move(*image), delay))) {
      ++result.skipped;
      continue;
    }
    ++result.frames;
  }
  if (result.frames == 0) return MakeError(ErrorCode::NotFound, u"文件夹中没有可用的图片");
  result.gif = encoder.Finish();
  return result;
}

}  // namespace zerrin
