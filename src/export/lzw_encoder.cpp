#include "export/lzw_encoder.h"

#include <algorithm>
#include <array>

namespace zerrin::gif {

namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kTableLimit = 1 << kMaxCodeWidth;

// Packs codes least significant bit first and cuts the bytes into sub-blocks of 255.
class CodeWriter final {
 public:
  explicit CodeWriter(std::string& out) : out_(out) {}
  CodeWriter(const CodeWriter&) = delete;
  CodeWriter& operator=(const CodeWriter&) = delete;

  void Put(unsigned code, int width) {
    bits_ |= static_cast<std::uint64_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      Byte(static_cast<char>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }

  // Writes the last partial byte, the last sub-block and the block terminator.
  void Finish() {
    if (count_ > 0) Byte(static_cast<char>(bits_ & 0xFF));
    bits_ = 0;
    count_ = 0;
    FlushBlock();
    out_.push_back('\0');
  }

 private:
  void Byte(char b) {
    block_[used_++] = b;
    if (used_ == block_.size()) FlushBlock();
  }
  void FlushBlock() {
    if (used_ == 0) return;
    out_.push_back(static_cast<char>(used_));
    out_.append(block_.data(), used_);
    used_ = 0;
  }

  std::string& out_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
  std::array<char, 255> block_{};
  std::size_t used_ = 0;
};

// The string table: (prefix code, next index) -> code, open addressing. 8192 slots keep the
// load under one half at 4096 codes, and clearing them is cheap enough to do at every reset.
class StringTable final {
 public:
  StringTable() { Clear(); }

  void Clear() { keys_.fill(0); }

  // The code of prefix + index, or -1; `slot` receives where it is or would go.
  int Find(std::uint32_t prefix, std::uint32_t index, std::size_t& slot) const {
    const std::uint32_t key = (prefix << 8 | index) + 1;
    slot = (key * 2654435761u) >> (32 - kBits);
    while (keys_[slot] != 0) {
      if (keys_[slot] == key) return codes_[slot];
      slot = (slot + 1) & (kSize - 1);
    }
    return -1;
  }

  void Insert(std::size_t slot, std::uint32_t prefix, std::uint32_t index, int code) {
    keys_[slot] = (prefix << 8 | index) + 1;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static constexpr int kBits = 13;
  static constexpr std::size_t kSize = std::size_t{1} << kBits;
  std::array<std::uint32_t, kSize> keys_{};
  std::array<std::uint16_t, kSize> codes_{};
};

}  // namespace

void AppendLzwImageData(std::span<const std::uint8_t> indices, int minCodeSize, std::string& out) {
  minCodeSize = std::clamp(minCodeSize, 2, 8);
  out.push_back(static_cast<char>(minCodeSize));
  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;

  CodeWriter writer(out);
  StringTable table;
  int width = minCodeSize + 1;
  int nextCode = clearCode + 2;
  writer.Put(static_cast<unsigned>(clearCode), width);
  if (indices.empty()) {
    writer.Put(static_cast<unsigned>(endCode), width);
    writer.Finish();
    return;
  }

  std::uint32_t prefix = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const std::uint32_t index = indices[i];
    std::size_t slot = 0;
    const int found = table.Find(prefix, index, slot);
    if (found >= 0) {
      prefix = static_cast<std::uint32_t>(found);
      continue;
    }
    writer.Put(prefix, width);
    table.Insert(slot, prefix, index, nextCode);
    ++nextCode;
    // A decoder adds each string one code later than we do, so it widens its codes when its
    // table reaches 2^width, which is when ours has gone one past it.
    if (nextCode > (1 << width) && width < kMaxCodeWidth) ++width;
    if (nextCode == kTableLimit) {
      writer.Put(static_cast<unsigned>(clearCode), width);
      table.Clear();
      width = minCodeSize + 1;
      nextCode = clearCode + 2;
    }
    prefix = index;
  }
  writer.Put(prefix, width);
  // The decoder adds one more string on reading that last code before it reads the end code.
  if (nextCode + 1 > (1 << width) && width < kMaxCodeWidth) ++width;
  writer.Put(static_cast<unsigned>(endCode), width);
  writer.Finish();
}

}  // namespace zerrin::gif
