#include "export/gif_writer.h"

#include <algorithm>

#include "export/lzw_encoder.h"
#include "platform/file_system.h"

namespace zerrin::gif {

namespace {

constexpr int kMaxSide = 65535;
// Every frame carries a full table of 256 entries, so its indices are 8-bit codes.
constexpr int kColourBits = 8;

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

void AppendImage(std::string& out, const IndexedFrame& frame) {
  PutByte(out, 0x2C);
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, static_cast<unsigned>(frame.width));
  PutWord(out, static_cast<unsigned>(frame.height));
  PutByte(out, 0x80 | (kColourBits - 1));  // local colour table, not interlaced
  for (const Rgb& c : frame.palette) {
    PutByte(out, c.r);
    PutByte(out, c.g);
    PutByte(out, c.b);
  }
  AppendLzwImageData(frame.indices, kColourBits, out);
}

}  // namespace

void GifEncoder::Begin(int screenWidth, int screenHeight) {
  bytes_.clear();
  AppendHeader(bytes_, std::clamp(screenWidth, 0, kMaxSide), std::clamp(screenHeight, 0, kMaxSide));
  AppendLoopExtension(bytes_);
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
  AppendGraphicControl(bytes_, delay, transparentIndex);
  AppendImage(bytes_, frame);
  return true;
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
