/*
 * Decodes GIF bytes in two independent ways for the encoder tests: giflib reading from an
 * in-memory string, and Qt's image reader over a buffer. The giflib path copies the screen size,
 * each frame's placement, local table, raw indices and control-block fields, and the first frame's
 * loop count into plain structs. FrameColours maps a frame's indices through its table, and
 * ComposedColours lays the frames in order over one persistent screen, giving the picture after
 * each frame. The Qt path keeps only what the reader composes: ARGB pixels per frame, their delay
 * and the loop count.
 */
#include "gif_decoders.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace zerrin::gif::testing {

namespace {

// Read state for giflib's callback: `bytes` is borrowed and must outlive the open handle, and
// `pos` is the next unread offset.
struct MemorySource {
  const std::string* bytes;
  std::size_t pos = 0;
};

// Gives giflib up to `length` bytes and advances; near the end it returns fewer. Example: 10
// bytes, pos 8, length 4 copies 2 and returns 2, and later reads return 0.
int ReadMemory(GifFileType* file, GifByteType* buffer, int length) {
  auto* src = static_cast<MemorySource*>(file->UserData);
  // `pos` never passes the size, because `n` is at most `left`, so this subtraction cannot wrap.
  const std::size_t left = src->bytes->size() - src->pos;
  const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(length));
  std::memcpy(buffer, src->bytes->data() + src->pos, n);
  src->pos += n;
  return static_cast<int>(n);
}

// A null map (a frame without a local table) gives an empty table, which FrameColours turns into
// black pixels.
std::vector<Rgb> Table(const ColorMapObject* map) {
  std::vector<Rgb> table;
  if (map == nullptr) return table;
  for (int i = 0; i < map->ColorCount; ++i)
    table.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  return table;
}

}  // namespace

// The open failing leaves nothing to close. After DGifSlurp the handle is closed on both paths,
// and a failed slurp reports gif->Error with a nullopt result.
std::optional<GiflibFile> DecodeWithGiflib(const std::string& bytes, int* error) {
  MemorySource src{&bytes};
  int err = 0;
  GifFileType* gif = DGifOpen(&src, ReadMemory, &err);
  if (gif == nullptr) {
    if (error) *error = err;
    return std::nullopt;
  }
  std::optional<GiflibFile> result;
  if (DGifSlurp(gif) == GIF_OK) {
    GiflibFile file;
    file.screenWidth = gif->SWidth;
    file.screenHeight = gif->SHeight;
    // Only the presence of a global table is recorded; its colours are not copied.
    file.hasGlobalTable = gif->SColorMap != nullptr;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      GiflibFrame frame;
      frame.left = image.ImageDesc.Left;
      frame.top = image.ImageDesc.Top;
      frame.width = image.ImageDesc.Width;
      frame.height = image.ImageDesc.Height;
      frame.interlaced = image.ImageDesc.Interlace;
      frame.table = Table(image.ImageDesc.ColorMap);
      // Takes exactly width*height indices, row after row.
      frame.indices.assign(image.RasterBits,
                           image.RasterBits + static_cast<std::size_t>(frame.width) * frame.height);
      GraphicsControlBlock gcb;
      // Fails when the frame has no graphics control block; the fields then keep their -1
      // defaults. giflib reports no transparency as -1.
      if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
        frame.hasControlBlock = true;
        frame.disposal = gcb.DisposalMode;
        frame.delay = gcb.DelayTime;
        frame.transparentIndex = gcb.TransparentColor;
      }
      // giflib keeps an application extension and its data sub-block as two blocks.
      for (int e = 0; i == 0 && e + 1 < image.ExtensionBlockCount; ++e) {
        // Only the first frame's blocks are searched, pairing each block with the next. The loop
        // count is little-endian: sub-block {1, 0x10, 0} gives 16, and {1, 0, 0} gives 0.
        const ExtensionBlock& app = image.ExtensionBlocks[e];
        const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
          file.loopCount = data.Bytes[1] | data.Bytes[2] << 8;
      }
      file.frames.push_back(std::move(frame));
    }
    result = std::move(file);
  } else {
    err = gif->Error;
  }
  if (error) *error = err;
  // Runs after `*error` is written, so the code from closing never reaches the caller.
  DGifCloseFile(gif, &err);
  return result;
}

// Colours are 0xRRGGBB. An index past the table, or any index into an empty one, gives 0: index 0
// into {(255,0,0)} gives 0xFF0000, and index 2 into a two-entry table gives black.
std::vector<std::uint32_t> FrameColours(const GiflibFrame& frame) {
  std::vector<std::uint32_t> colours;
  colours.reserve(frame.indices.size());
  for (std::uint8_t i : frame.indices) {
    const Rgb c = i < frame.table.size() ? frame.table[i] : Rgb{};
    colours.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
  }
  return colours;
}

// The screen starts black and is never cleared, so every frame is treated as disposal 1 whatever
// its own disposal says. Pixels falling right of or below the screen are dropped.
std::vector<std::vector<std::uint32_t>> ComposedColours(const GiflibFile& file) {
  std::vector<std::vector<std::uint32_t>> screens;
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(file.screenWidth) * file.screenHeight);
  for (const GiflibFrame& frame : file.frames) {
    const std::vector<std::uint32_t> colours = FrameColours(frame);
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * frame.width + x;
        // Indices are 0..255, so a transparentIndex of -1 never matches and every pixel is drawn.
        if (frame.indices[at] == frame.transparentIndex) continue;
        const int sx = frame.left + x, sy = frame.top + y;
        if (sx < file.screenWidth && sy < file.screenHeight)
          screen[static_cast<std::size_t>(sy) * file.screenWidth + sx] = colours[at];
      }
    }
    // Stores a copy, so later frames do not change earlier snapshots.
    screens.push_back(screen);
  }
  return screens;
}

// The bytes are copied into a QByteArray, and the "gif" format is forced on the reader. Frames are
// read until a read fails.
std::optional<QtFile> DecodeWithQt(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  if (!reader.canRead()) return std::nullopt;
  QtFile file;
  file.loopCount = reader.loopCount();
  for (;;) {
    QImage image;
    if (!reader.read(&image)) break;
    // ARGB32 makes every pixel one QRgb, so each scan line can be copied as `width` values.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QtFrame frame;
    frame.width = argb.width();
    frame.height = argb.height();
    // Queried after each read; the tests expect the frame's delay in hundredths times 10.
    frame.delayMs = reader.nextImageDelay();
    for (int y = 0; y < argb.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      frame.argb.insert(frame.argb.end(), line, line + argb.width());
    }
    file.frames.push_back(std::move(frame));
  }
  // A file Qt accepts but yields no frame from still counts as unreadable.
  if (file.frames.empty()) return std::nullopt;
  return file;
}

}  // namespace zerrin::gif::testing
