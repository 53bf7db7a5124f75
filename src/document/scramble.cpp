#include "document/scramble.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/code_page.h"

namespace zerrin {
namespace {

// The symbol order of every chapter file and of the stored lock password. It must never change:
// each file in every library was written with it.
constexpr char kSymbols[65] = "pCwZLRkATPl9qKaymD+FJHjUV4rWfcE3sQ506eOM1Gi8bvdtxgoz/NIX2nSh7BYu";
constexpr char kPad = '=';

// Symbol -> 6-bit value, -1 for anything outside the alphabet.
constexpr std::array<std::int8_t, 256> MakeIndex() {
  std::array<std::int8_t, 256> index{};
  for (auto& v : index) v = -1;
  for (int i = 0; i < 64; ++i) index[static_cast<unsigned char>(kSymbols[i])] = static_cast<std::int8_t>(i);
  return index;
}
constexpr std::array<std::int8_t, 256> kIndex = MakeIndex();

// A buffer for EncodeAnsiInto kept by each thread for the next text, unless a long text grew it.
class AnsiBuffer {
 public:
  ~AnsiBuffer() {
    if (bytes_.size() > kKept) std::string().swap(bytes_);
  }
  std::string_view Of(std::u16string_view text) {
    const std::size_t length = EncodeAnsiInto(text, bytes_);
    return std::string_view(bytes_).substr(0, length);
  }

 private:
  static constexpr std::size_t kKept = std::size_t{1} << 20;
  static thread_local std::string bytes_;
};
thread_local std::string AnsiBuffer::bytes_;

// The scramble symbols of `bytes`, each passed to `put`.
template <class Put>
void PutSymbols(std::string_view bytes, Put put) {
  const std::size_t n = bytes.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < n; i += 3) {
    const std::size_t present = std::min<std::size_t>(3, n - i);
    const std::uint32_t b0 = p[i];
    const std::uint32_t b1 = present > 1 ? p[i + 1] : 0;
    const std::uint32_t b2 = present > 2 ? p[i + 2] : 0;
    const std::uint32_t v = b0 << 16 | b1 << 8 | b2;
    put(kSymbols[v >> 18 & 63]);
    put(kSymbols[v >> 12 & 63]);
    put(present > 1 ? kSymbols[v >> 6 & 63] : kPad);
    put(present > 2 ? kSymbols[v & 63] : kPad);
  }
}

}  // namespace

int ScrambleText(std::u16string_view text, std::u16string& stored) {
  try {
    AnsiBuffer buffer;
    const std::string_view bytes = buffer.Of(text);
    std::u16string out;
    out.reserve(bytes.size() / 3 * 4 + 4);
    PutSymbols(bytes, [&out](char symbol) { out.push_back(static_cast<char16_t>(symbol)); });
    stored = std::move(out);
    return static_cast<int>(stored.size());
  } catch (const std::bad_alloc&) {
    // The caller reports it; nothing of `stored` has changed.
    return -1;
  }
}

bool ScrambleToFileBytes(std::u16string_view text, std::string& fileBytes) {
  try {
    AnsiBuffer buffer;
    const std::string_view bytes = buffer.Of(text);
    // Every symbol is ASCII: its UTF-16LE code unit is the symbol and a zero byte, so twelve
    // bits of the bytes give two symbols, four bytes of the file, from one table.
    static constexpr auto kPairs = [] {
      std::array<std::array<char, 4>, 4096> pairs{};
      for (std::size_t v = 0; v < 4096; ++v) pairs[v] = {kSymbols[v >> 6], '\0', kSymbols[v & 63], '\0'};
      return pairs;
    }();
    const std::size_t n = bytes.size(), whole = n / 3 * 3;
    std::string out((n + 2) / 3 * 8, '\0');
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    char* w = out.data();
    for (std::size_t i = 0; i < whole; i += 3, w += 8) {
      const std::uint32_t v = std::uint32_t{p[i]} << 16 | std::uint32_t{p[i + 1]} << 8 | p[i + 2];
      std::memcpy(w, kPairs[v >> 12].data(), 4);
      std::memcpy(w + 4, kPairs[v & 4095].data(), 4);
    }
    if (whole < n) {
      std::size_t k = 0;
      PutSymbols(bytes.substr(whole), [&](char symbol) {
        w[k++] = symbol;
        w[k++] = '\0';
      });
    }
    fileBytes = std::move(out);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

namespace {

// The stored code units of a chapter file's bytes (UTF-16LE), read in place; an odd last byte
// is no unit.
struct FileUnits {
  const unsigned char* bytes;
  std::size_t count;
  std::size_t size() const { return count; }
  char16_t operator[](std::size_t i) const {
    return static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
};

// Stores the three bytes of a group's 24 bits at `out`, and one byte more that the next group
// overwrites.
static_assert(std::endian::native == std::endian::little, "the byte order of the group store");
inline void PutGroup(std::uint32_t v, char* out) {
  const std::uint32_t ordered = __builtin_bswap32(v << 8);
  std::memcpy(out, &ordered, 4);
}

// Decodes the leading whole groups of four symbols that hold no pad and nothing outside the
// alphabet; returns the number of units they take.
template <class Units>
std::size_t DecodeWholeGroups(const Units& p, char* out) {
  std::size_t i = 0;
  for (; i + 4 <= p.size(); i += 4, out += 3) {
    if ((p[i] | p[i + 1] | p[i + 2] | p[i + 3]) >= 256) break;
    const int a = kIndex[p[i]], b = kIndex[p[i + 1]], c = kIndex[p[i + 2]], d = kIndex[p[i + 3]];
    if ((a | b | c | d) < 0) break;
    PutGroup(static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d), out);
  }
  return i;
}

// Two symbols (as the low bytes of two code units) -> their 12 bits, or kNoPair when either is
// outside the alphabet.
constexpr std::uint16_t kNoPair = 0xFFFF;
const std::array<std::uint16_t, 65536>& SymbolPairs() {
  static const auto pairs = [] {
    auto table = std::make_unique<std::array<std::uint16_t, 65536>>();
    for (unsigned v = 0; v < 65536; ++v) {
      const int high = kIndex[v & 0xFF], low = kIndex[v >> 8];
      (*table)[v] = (high | low) < 0 ? kNoPair : static_cast<std::uint16_t>(high << 6 | low);
    }
    return table;
  }();
  return *pairs;
}

// The same for a file's bytes: a group is eight bytes, one load, whose odd bytes (the units'
// high bytes) must all be zero; its two pairs of symbols take one table look-up each.
std::size_t DecodeWholeGroups(const FileUnits& p, char* out) {
  const std::array<std::uint16_t, 65536>& pairs = SymbolPairs();
  std::size_t i = 0;
  const unsigned char* in = p.bytes;
  for (; i + 4 <= p.size(); i += 4, in += 8, out += 3) {
    std::uint64_t group;
    std::memcpy(&group, in, 8);
    if (group & 0xFF00FF00FF00FF00ULL) break;
    // The symbols sit in bytes 0, 2, 4 and 6.
    const std::uint32_t first = pairs[(group & 0xFF) | (group >> 8 & 0xFF00)];
    const std::uint32_t second = pairs[(group >> 32 & 0xFF) | (group >> 40 & 0xFF00)];
    if ((first | second) == kNoPair) break;
    PutGroup(first << 12 | second, out);
  }
  return i;
}

// The decoding shared by both stored forms; `bytes` holds the decoded bytes on the way (a buffer
// the caller may reuse).
template <class Units>
int Unscramble(const Units& stored, std::string& bytes, std::u16string& text) {
  // Every symbol is ASCII, so the code units can be taken directly; anything else ends the
  // symbols (and, inside a group, damages it).
  auto symbolAt = [&](std::size_t i) -> int {
    const char16_t c = stored[i];
    if (c == kPad) return 64;
    return c < 256 ? kIndex[c] : -1;
  };
  bytes.clear();
  bytes.reserve(stored.size() / 4 * 3 + 3);
  int result = 0;
  std::size_t i = 0;
  // Whole groups of four symbols without a pad, which is nearly all of a chapter, decode without
  // the checks below; the first other group goes to the careful loop.
  {
    bytes.resize(stored.size() / 4 * 3 + 1);  // one byte of room: each group stores four
    char* out = bytes.data();
    i = DecodeWholeGroups(stored, out);
    bytes.resize(i / 4 * 3);
  }
  while (i < stored.size() && symbolAt(i) >= 0) {
    if (stored.size() - i < 4) {
      result = -1;
      break;
    }
    std::uint32_t v = 0;
    int pads = 0;
    bool damaged = false;
    for (int k = 0; k < 4; ++k) {
      const int s = symbolAt(i + static_cast<std::size_t>(k));
      v <<= 6;
      if (s == 64) {
        ++pads;
      } else if (s < 0 || pads > 0) {
        // A character outside the alphabet inside a group, or a symbol after a pad: refused
        // rather than decoded into undefined bytes.
        damaged = true;
        break;
      } else {
        v |= static_cast<std::uint32_t>(s);
      }
    }
    if (damaged || pads > 2) {
      result = -1;
      break;
    }
    i += 4;
    bytes.push_back(static_cast<char>(v >> 16 & 0xFF));
    if (pads <= 1) bytes.push_back(static_cast<char>(v >> 8 & 0xFF));
    if (pads == 0) bytes.push_back(static_cast<char>(v & 0xFF));
  }
  if (result == 0) result = static_cast<int>(bytes.size());
  // The decoded bytes count up to the first zero byte, as a terminated string.
  if (const auto nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
  text.clear();
  text.reserve(bytes.size());  // an upper bound: no byte gives more than one unit
  AppendDecodedText(text, bytes, CodePage::Ansi);
  return result;
}

}  // namespace

int UnscrambleText(std::u16string_view stored, std::u16string& text) {
  std::string bytes;
  return Unscramble(stored, bytes, text);
}

int UnscrambleFileBytes(std::string_view fileBytes, std::u16string& text) {
  thread_local std::string bytes;  // kept for the next chapter: no allocation per file
  return Unscramble(FileUnits{reinterpret_cast<const unsigned char*>(fileBytes.data()), fileBytes.size() / 2},
                    bytes, text);
}


}  // namespace zerrin
