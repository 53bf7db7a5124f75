#include "export/gif_writer.h"

#include <algorithm>
#include <span>

#include "export/lzw_encoder.h"
#include "platform/file_system.h"

namespace zerrin::gif {

namespace {

constexpr int kMaxSide = 65535;

void PutByte(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }

void PutWord(std::string& out, unsigned v) {
  PutByte(out, v);
  PutByte(out, v >> 8);
}

void AppendHeader(std::string& out, int width, int height) {
  out.append("GIF89a");
  PutWord(out, static_cast<unsigned>(width));
  PutWord(out, static_cast<unsigned>(height));
  PutByte(out, 0x70);  // no global colour table; colour resolution 8 bits
  PutByte(out, 0);     // background colour index
  PutByte(out, 0);     // pixel aspect ratio: not given
}

// Application extension that makes viewers loop the animation for ever.
void AppendLoopExtension(std::string& out) {
  PutByte(out, 0x21);
  PutByte(out, 0xFF);
  PutByte(out, 11);
  out.append("NETSCAPE2.0");
  PutByte(out, 3);
  PutByte(out, 1);
  PutWord(out, 0);  // loop count 0: for ever
  PutByte(out, 0);
}

void AppendGraphicControl(std::string& out, std::uint16_t delay, int transparentIndex) {
  PutByte(out, 0x21);
  PutByte(out, 0xF9);
  PutByte(out, 4);
  // Disposal 1: the frame stays in place under the next one.
  PutByte(out, (1u << 2) | (transparentIndex >= 0 ? 1u : 0u));
  PutWord(out, delay);
  PutByte(out, transparentIndex >= 0 ? static_cast<unsigned>(transparentIndex) : 0u);
  PutByte(out, 0);
}

// The bits of the colour table an image block needs: the first 2^n entries that hold every index
// it uses (`transparentIndex` included), so that a block of few colours has a short table and
// short codes.
int TableBits(std::span<const std::uint8_t> indices, int transparentIndex) {
  int highest = std::max(transparentIndex, 0);
  if (!indices.empty()) highest = std::max<int>(highest, *std::max_element(indices.begin(), indices.end()));
  int bits = 1;
  while ((1 << bits) <= highest) ++bits;
  return bits;
}

int CodeSize(int tableBits) { return std::max(tableBits, 2); }  // GIF codes are at least 2 bits

// About the bytes of an image block `width` pixels wide, table and data, for choosing between
// ways of storing it. A large block is measured on one band of 16 rows in every 64, which tells
// two ways apart at a quarter of the cost.
std::uint64_t EstimatedSize(std::span<const std::uint8_t> indices, int width, int transparentIndex) {
  const int bits = TableBits(indices, transparentIndex);
  const std::size_t band = std::size_t{16} * static_cast<std::size_t>(width), every = 4 * band;
  std::uint64_t codeBits = 0;
  if (indices.size() <= every) {
    codeBits = LzwCodeBits(indices, CodeSize(bits));
  } else {
    for (std::size_t at = 0; at < indices.size(); at += every)
      codeBits += 4 * LzwCodeBits(indices.subspan(at, std::min(band, indices.size() - at)), CodeSize(bits));
  }
  return (3u << bits) + codeBits / 8;
}

// An image block of `width` x `height` pixels at (left, top) with the frame's colour table.
void AppendImage(std::string& out, const IndexedFrame& frame, int left, int top, int width, int height,
                 std::span<const std::uint8_t> indices, int transparentIndex) {
  const int bits = TableBits(indices, transparentIndex);
  PutByte(out, 0x2C);
  PutWord(out, static_cast<unsigned>(left));
  PutWord(out, static_cast<unsigned>(top));
  PutWord(out, static_cast<unsigned>(width));
  PutWord(out, static_cast<unsigned>(height));
  PutByte(out, 0x80 | static_cast<unsigned>(bits - 1));  // local colour table, not interlaced
  for (int i = 0; i < (1 << bits); ++i) {
    const Rgb& c = frame.palette[static_cast<std::size_t>(i)];
    PutByte(out, c.r);
    PutByte(out, c.g);
    PutByte(out, c.b);
  }
  AppendLzwImageData(indices, CodeSize(bits), out);
}

std::uint32_t Colour(const Rgb& c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

}  // namespace

void GifEncoder::Begin(int screenWidth, int screenHeight) {
  bytes_.clear();
  screenWidth_ = std::clamp(screenWidth, 0, kMaxSide);
  screenHeight_ = std::clamp(screenHeight, 0, kMaxSide);
  AppendHeader(bytes_, screenWidth_, screenHeight_);
  AppendLoopExtension(bytes_);
  shown_.clear();
  begun_ = true;
}

bool GifEncoder::AddFrame(const Frame& frame) {
  if (!begun_) return false;
  IndexedFrame indexed;
  if (!ReduceColours(frame, indexed)) return false;
  return AddIndexedFrame(indexed, frame.delay, frame.transparentIndex);
}

bool GifEncoder::AddIndexedFrame(const IndexedFrame& frame, std::uint16_t delay, int transparentIndex) {
  if (!begun_) return false;
  if (frame.width < 1 || frame.height < 1 || frame.width > kMaxSide || frame.height > kMaxSide)
    return false;
  if (frame.indices.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
    return false;
  if (transparentIndex < -1 || transparentIndex > 255) return false;
  if (transparentIndex < 0 && !shown_.empty() && frame.width == screenWidth_ && frame.height == screenHeight_) {
    AppendChangedPart(frame, delay);
  } else {
    AppendGraphicControl(bytes_, delay, transparentIndex);
    AppendImage(bytes_, frame, 0, 0, frame.width, frame.height, frame.indices, transparentIndex);
  }
  KeepShown(frame, transparentIndex);
  return true;
}

void GifEncoder::AppendChangedPart(const IndexedFrame& frame, std::uint16_t delay) {
  const int width = frame.width;
  int left = width, right = -1, top = frame.height, bottom = -1;
  for (int y = 0; y < frame.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (Colour(frame.palette[frame.indices[row + x]]) == shown_[row + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) left = right = top = bottom = 0;  // nothing changed: one pixel, as it was
  const int w = right - left + 1, h = bottom - top + 1;

  // The pixels of the rectangle, and an index no changed pixel in it uses for the unchanged ones.
  std::vector<std::uint8_t> part(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::array<bool, 256> used{};
  std::vector<bool> same(part.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) + left + x;
      const std::size_t to = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x;
      part[to] = frame.indices[at];
      same[to] = Colour(frame.palette[part[to]]) == shown_[at];
      if (!same[to]) used[part[to]] = true;
    }
  }
  // Stored as they are, or with the unchanged ones transparent: the smaller of the two, since
  // where frames differ in most pixels a transparent index only breaks the runs of colour.
  int transparent = static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
  if (transparent == 256) transparent = -1;  // the changed pixels use every index
  if (transparent >= 0) {
    std::vector<std::uint8_t> masked = part;
    for (std::size_t i = 0; i < masked.size(); ++i)
      if (same[i]) masked[i] = static_cast<std::uint8_t>(transparent);
    if (EstimatedSize(masked, w, transparent) < EstimatedSize(part, w, -1))
      part.swap(masked);
    else
      transparent = -1;
  }
  AppendGraphicControl(bytes_, delay, transparent);
  AppendImage(bytes_, frame, left, top, w, h, part, transparent);
}

void GifEncoder::KeepShown(const IndexedFrame& frame, int transparentIndex) {
  const bool wholeScreen = frame.width == screenWidth_ && frame.height == screenHeight_;
  if (!wholeScreen || (transparentIndex >= 0 && shown_.empty())) {
    // What shows around or through this frame is the decoder's background: not known here.
    shown_.clear();
    return;
  }
  shown_.resize(frame.indices.size());
  for (std::size_t i = 0; i < frame.indices.size(); ++i)
    if (frame.indices[i] != transparentIndex) shown_[i] = Colour(frame.palette[frame.indices[i]]);
}

std::string GifEncoder::Finish() {
  if (!begun_) return {};
  PutByte(bytes_, 0x3B);
  begun_ = false;
  std::string done;
  done.swap(bytes_);
  return done;
}

std::string EncodeGif(const std::vector<Frame>& frames) {
  if (frames.empty()) return {};
  GifEncoder encoder;
  encoder.Begin(frames[0].width, frames[0].height);
  if (!encoder.AddFrame(frames[0])) return {};
  // As in the export run, a frame that cannot be used ends the animation where it stands.
  for (std::size_t i = 1; i < frames.size(); ++i)
    if (!encoder.AddFrame(frames[i])) break;
  return encoder.Finish();
}

bool WriteGifFile(std::u16string_view path, const std::vector<Frame>& frames) {
  const std::string bytes = EncodeGif(frames);
  if (bytes.empty()) return false;
  return WriteFileAtomic(path, bytes);
}

}  // namespace zerrin::gif
