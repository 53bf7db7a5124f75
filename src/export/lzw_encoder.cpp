#include "export/lzw_encoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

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

// Counts the bits a code stream would take, for comparing ways of coding the same pixels.
struct BitCounter {
  std::uint64_t bits = 0;
  void Put(unsigned /*code*/, int width) { bits += static_cast<unsigned>(width); }
};

// The string table: (prefix code, next index) -> code, open addressing. Each slot holds the
// 20-bit key above the 12-bit code in one word (codes of strings are never 0, so 0 is a free
// slot). 8192 slots keep the load under one half at 4096 codes, and clearing them is cheap
// enough to do at every reset.
class StringTable final {
 public:
  StringTable() { Clear(); }

  void Clear() { slots_.fill(0); }

  // The code of prefix + index, or -1; `slot` receives where it is or would go.
  int Find(std::uint32_t prefix, std::uint32_t index, std::size_t& slot) const {
    const std::uint32_t key = prefix << 8 | index;
    slot = (key * 2654435761u) >> (32 - kBits);
    while (const std::uint32_t held = slots_[slot]) {
      if (held >> kCodeBits == key) return static_cast<int>(held & kCodeMask);
      slot = (slot + 1) & (kSize - 1);
    }
    return -1;
  }

  void Insert(std::size_t slot, std::uint32_t prefix, std::uint32_t index, int code) {
    slots_[slot] = (prefix << 8 | index) << kCodeBits | static_cast<std::uint32_t>(code);
  }

 private:
  static constexpr int kBits = 13;
  static constexpr std::size_t kSize = std::size_t{1} << kBits;
  static constexpr int kCodeBits = kMaxCodeWidth;
  static constexpr std::uint32_t kCodeMask = (1u << kCodeBits) - 1;
  std::array<std::uint32_t, kSize> slots_{};
};

// What to do when the table has taken its 4096th code.
enum class WhenFull { Clear, Keep };

// One code stream in the making: the table, the code width and the string read so far.
// A full table that is kept adds no more strings; decoders then add none either.
class Coder final {
 public:
  explicit Coder(int minCodeSize) : minCodeSize_(minCodeSize), clearCode_(1 << minCodeSize) { Reset(); }

  // Opens the stream with a clear code.
  template <class Sink>
  void Start(Sink& sink) {
    sink.Put(static_cast<unsigned>(clearCode_), width_);
  }

  template <class Sink>
  void Feed(std::span<const std::uint8_t> indices, WhenFull whenFull, Sink& sink) {
    if (indices.empty()) return;
    if (!pending_) {
      prefix_ = indices[0];
      indices = indices.subspan(1);
      pending_ = true;
    }
    std::uint32_t prefix = prefix_;
    for (const std::uint8_t index : indices) {
      std::size_t slot = 0;
      const int found = table_.Find(prefix, index, slot);
      if (found >= 0) {
        prefix = static_cast<std::uint32_t>(found);
        continue;
      }
      sink.Put(prefix, width_);
      if (nextCode_ < kTableLimit) {
        table_.Insert(slot, prefix, index, nextCode_);
        ++nextCode_;
        // A decoder adds each string one code later than we do, so it widens its codes when its
        // table reaches 2^width, which is when ours has gone one past it.
        if (nextCode_ > (1 << width_) && width_ < kMaxCodeWidth) ++width_;
        if (nextCode_ == kTableLimit && whenFull == WhenFull::Clear) {
          sink.Put(static_cast<unsigned>(clearCode_), width_);
          Reset();
        }
      }
      prefix = index;
    }
    prefix_ = prefix;
  }

  // Ends the string read so far and starts a new table.
  template <class Sink>
  void Clear(Sink& sink) {
    PutPendingThen(static_cast<unsigned>(clearCode_), sink);
    Reset();
    pending_ = false;
  }

  template <class Sink>
  void End(Sink& sink) {
    PutPendingThen(static_cast<unsigned>(clearCode_ + 1), sink);
  }

  bool full() const { return nextCode_ == kTableLimit; }

  // Takes over another coder's stream up to here, but not its table: only for a Clear() next.
  void ContinueFrom(const Coder& other) {
    width_ = other.width_;
    nextCode_ = other.nextCode_;
    prefix_ = other.prefix_;
    pending_ = other.pending_;
  }

 private:
  void Reset() {
    table_.Clear();
    width_ = minCodeSize_ + 1;
    nextCode_ = clearCode_ + 2;
  }

  // Writes the pending string's code, then `control` (clear or end) at the width the decoder
  // reads it with: it adds one more string on reading that pending code.
  template <class Sink>
  void PutPendingThen(unsigned control, Sink& sink) {
    if (pending_) {
      sink.Put(prefix_, width_);
      if (nextCode_ + 1 > (1 << width_) && width_ < kMaxCodeWidth) ++width_;
    }
    sink.Put(control, width_);
  }

  int minCodeSize_;
  int clearCode_;
  StringTable table_;
  int width_ = 0;
  int nextCode_ = 0;
  std::uint32_t prefix_ = 0;
  bool pending_ = false;  // prefix_ holds a string not yet written
};

// Where to clear the table. Clearing as soon as it is full throws away strings that the rest of
// a page of text would use again; keeping it for ever codes a picture that changes with strings
// that no longer fit. The search keeps a few codings side by side, each with its own clear
// points on a grid of kStep pixels: a full table is kept, and at every grid point the cheapest
// coding so far also goes on as a copy that clears there. The dearest coding is dropped when
// there are more than kWays, so a new table has a few steps to earn its cost back.
constexpr std::size_t kStep = 10000;
constexpr std::size_t kWays = 4;

struct Plan {
  std::vector<std::size_t> clears;  // positions of the indices that begin a new table
  std::uint64_t bits = 0;
};

struct Way {
  explicit Way(int minCodeSize) : coder(minCodeSize) {}
  Coder coder;
  BitCounter count;
  std::vector<std::size_t> clears;
};

// The cheapest coding found.
Plan PlanClears(std::span<const std::uint8_t> indices, int minCodeSize) {
  std::vector<std::unique_ptr<Way>> ways;
  ways.push_back(std::make_unique<Way>(minCodeSize));
  ways[0]->coder.Start(ways[0]->count);
  std::size_t pos = 0;
  for (;;) {
    const std::size_t end = std::min(indices.size(), pos + kStep);
    for (auto& way : ways) way->coder.Feed(indices.subspan(pos, end - pos), WhenFull::Keep, way->count);
    pos = end;
    if (pos == indices.size()) break;
    std::sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a->count.bits < b->count.bits; });
    const Way& best = *ways.front();
    if (!best.coder.full()) continue;  // a table still growing gains nothing from a clear
    std::unique_ptr<Way> copy;
    if (ways.size() < kWays) {
      copy = std::make_unique<Way>(minCodeSize);
    } else {
      copy = std::move(ways.back());
      ways.pop_back();
    }
    copy->coder.ContinueFrom(best.coder);
    copy->count = best.count;
    copy->clears = best.clears;
    copy->coder.Clear(copy->count);
    copy->clears.push_back(pos);
    ways.push_back(std::move(copy));
  }
  for (auto& way : ways) way->coder.End(way->count);
  auto cheapest = std::min_element(ways.begin(), ways.end(),
                                   [](const auto& a, const auto& b) { return a->count.bits < b->count.bits; });
  return Plan{std::move((*cheapest)->clears), (*cheapest)->count.bits};
}

}  // namespace

std::uint64_t LzwCodeBits(std::span<const std::uint8_t> indices, int minCodeSize) {
  minCodeSize = std::clamp(minCodeSize, 2, 8);
  BitCounter count;
  Coder coder(minCodeSize);
  coder.Start(count);
  coder.Feed(indices, WhenFull::Clear, count);
  coder.End(count);
  return count.bits;
}

void AppendLzwImageData(std::span<const std::uint8_t> indices, int minCodeSize, std::string& out) {
  minCodeSize = std::clamp(minCodeSize, 2, 8);
  out.push_back(static_cast<char>(minCodeSize));
  CodeWriter writer(out);
  Coder coder(minCodeSize);
  coder.Start(writer);

  // A table that never fills leaves nothing to choose; else the planned clears are taken when
  // they beat clearing each time the table is full.
  std::vector<std::size_t> clears;
  bool planned = false;
  if (indices.size() > kTableLimit) {
    Plan plan = PlanClears(indices, minCodeSize);
    if (plan.bits < LzwCodeBits(indices, minCodeSize)) {
      clears = std::move(plan.clears);
      planned = true;
    }
  }
  std::size_t from = 0;
  for (const std::size_t at : clears) {
    coder.Feed(indices.subspan(from, at - from), WhenFull::Keep, writer);
    coder.Clear(writer);
    from = at;
  }
  coder.Feed(indices.subspan(from), planned ? WhenFull::Keep : WhenFull::Clear, writer);
  coder.End(writer);
  writer.Finish();
}

}  // namespace zerrin::gif
