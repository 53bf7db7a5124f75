#include "platform/sliced_decode.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace zerrin {
namespace {

// Bytes decoded per call of the code-page converter. The converter's own buffers are sized for
// one slice, so a slice bounds the memory that decoding needs beside the finished text.
constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
// How far back from a slice's end a safe cut after a byte below 0x30 is looked for.
constexpr std::size_t kGbCutSearch = std::size_t{1} << 16;

unsigned Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsGbLead(unsigned b) { return b >= 0x81 && b <= 0xFE; }
bool IsGbTrail(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }
bool IsGbDigit(unsigned b) { return b >= 0x30 && b <= 0x39; }

// Length of the GB18030 sequence at `i` (1 for a byte that starts no valid sequence) and the
// code units it decodes to.
std::size_t GbSequenceAt(std::string_view s, std::size_t i, std::size_t* units) {
  const unsigned b = Byte(s, i);
  *units = 1;
  if (!IsGbLead(b) || i + 1 >= s.size()) return 1;
  const unsigned b2 = Byte(s, i + 1);
  if (IsGbTrail(b2)) return 2;
  if (IsGbDigit(b2) && i + 3 < s.size() && IsGbLead(Byte(s, i + 2)) && IsGbDigit(Byte(s, i + 3))) {
    if (b >= 0x90) *units = 2;  // four-byte codes from 0x90 on are outside the BMP
    return 4;
  }
  return 1;
}

std::size_t CountGbUnits(std::string_view s) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t units = 0;
    i += GbSequenceAt(s, i, &units);
    total += units;
  }
  return total;
}

// Big5 (and Big5-HKSCS): a lead byte from 0x81 with a trail byte from 0x40 is one character.
// Big5-HKSCS has a few codes that decode to two units; the count is then an estimate.
bool IsBig5Trail(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

std::size_t Big5SequenceAt(std::string_view s, std::size_t i) {
  return Byte(s, i) >= 0x81 && Byte(s, i) <= 0xFE && i + 1 < s.size() && IsBig5Trail(Byte(s, i + 1)) ? 2 : 1;
}

std::size_t CountBig5Units(std::string_view s) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < s.size(); i += Big5SequenceAt(s, i)) ++total;
  return total;
}

std::size_t CountUtf8Units(std::string_view s) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned b = Byte(s, i);
    if ((b & 0xC0) != 0x80) ++total;
    if (b >= 0xF0) ++total;  // a surrogate pair
  }
  return total;
}

std::size_t Utf8Cut(std::string_view s, std::size_t want) {
  // A sequence runs on only through continuation bytes, and over at most three of them.
  std::size_t cut = want;
  while (cut > want - 3 && (Byte(s, cut) & 0xC0) == 0x80) --cut;
  return (Byte(s, cut) & 0xC0) == 0x80 ? want : cut;
}

// For the double-byte pages: a byte below `neverInside` is never part of a multi-byte sequence
// (GB18030: 0x30, its four-byte codes use digits; Big5: 0x40), so a cut after it is safe even in
// damaged text. Texts without such bytes are cut at a boundary of the sequence grammar.
template <class SequenceLength>
std::size_t DoubleByteCut(std::string_view s, std::size_t pos, std::size_t want, unsigned neverInside,
                          SequenceLength sequenceAt) {
  const std::size_t floor = want - std::min(want - pos, kGbCutSearch);
  for (std::size_t i = want; i > floor; --i)
    if (Byte(s, i - 1) < neverInside) return i;
  std::size_t i = pos, last = pos;
  while (i <= want) {
    last = i;
    i += sequenceAt(s, i);
  }
  return last > pos ? last : want;
}

// A text of megabytes is written once from start to end into memory it has reserved; on huge
// pages that costs a page fault every 2 MB instead of every 4 KB. Only whole huge pages inside
// the reserve are advised, and the kernel may decline.
void AdviseHugePages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (at + kHuge - 1) & ~(kHuge - 1), end = (at + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::size_t CountDecodedUnits(std::string_view bytes, CodePage page) {
  switch (page) {
    case CodePage::Ansi: return CountGbUnits(bytes);
    case CodePage::Utf8: return CountUtf8Units(bytes);
    case CodePage::Utf16LE:
    case CodePage::Utf16BE: return bytes.size() / 2;
    case CodePage::Big5:
    case CodePage::Big5Hkscs: return CountBig5Units(bytes);
  }
  return bytes.size();
}

std::size_t SliceCut(std::string_view bytes, std::size_t pos, std::size_t want, CodePage page) {
  switch (page) {
    case CodePage::Utf8: return Utf8Cut(bytes, want);
    case CodePage::Ansi:
      return DoubleByteCut(bytes, pos, want, 0x30, [](std::string_view s, std::size_t i) {
        std::size_t units = 0;
        return GbSequenceAt(s, i, &units);
      });
    case CodePage::Big5:
    case CodePage::Big5Hkscs: return DoubleByteCut(bytes, pos, want, 0x40, Big5SequenceAt);
    case CodePage::Utf16LE:
    case CodePage::Utf16BE: return want - (want - pos) % 2;
  }
  return want;
}

bool ForEachSlice(ByteSource& source, std::size_t from, CodePage page,
                  const std::function<bool(std::string_view)>& visit) {
  // Read a little beyond the slice, so that a cut can always be found inside what was read.
  constexpr std::size_t kLookahead = 8;
  const std::size_t size = source.Size();
  std::string buffer;
  for (std::size_t pos = from; pos < size;) {
    const std::size_t wanted = std::min(kSliceBytes + kLookahead, size - pos);
    const std::string_view read = source.Read(pos, wanted, buffer);
    if (read.size() != wanted) return false;
    std::size_t cut = read.size();
    if (pos + read.size() < size) cut = SliceCut(read, 0, kSliceBytes, page);
    if (!visit(read.substr(0, cut))) return true;
    pos += cut;
  }
  return true;
}

std::optional<std::u16string> DecodeSlices(ByteSource& source, std::size_t from, CodePage page) {
  std::size_t units = 0;
  if (page == CodePage::Ansi) {
    // No byte gives more than one unit, and GB18030 appends without first filling the space it
    // writes, so the pages of the reserve beyond the text are never touched: no counting pass.
    units = source.Size() > from ? source.Size() - from : 0;
  } else if (!ForEachSlice(source, from, page, [&](std::string_view slice) {
               units += CountDecodedUnits(slice, page);
               return true;
             })) {
    return std::nullopt;
  }
  std::u16string text;
  text.reserve(units);
  AdviseHugePages(text.data(), text.capacity() * sizeof(char16_t));
  if (!ForEachSlice(source, from, page, [&](std::string_view slice) {
        AppendDecodedText(text, slice, page);
        return true;
      })) {
    return std::nullopt;
  }
  // A surrogate pair of a UTF-16 text may stand across a cut; only lone halves are damage.
  if (page == CodePage::Utf16LE || page == CodePage::Utf16BE) ReplaceLoneSurrogates(text, u'\uFFFD');
  return text;
}

std::u16string DecodeWholeText(std::string_view bytes, CodePage page) {
  MemoryBytes source(bytes);
  return *DecodeSlices(source, 0, page);  // memory never fails to read
}

}  // namespace zerrin
