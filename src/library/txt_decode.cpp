#include "library/txt_decode.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/file_system.h"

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

std::size_t CountUtf8Units(std::string_view s) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned b = Byte(s, i);
    if ((b & 0xC0) != 0x80) ++total;
    if (b >= 0xF0) ++total;  // a surrogate pair
  }
  return total;
}

// A cut point near `want` (pos < want < s.size()) that no sequence of the encoding crosses.
std::size_t SliceEnd(std::string_view s, std::size_t pos, std::size_t want, CodePage page) {
  if (page == CodePage::Utf8) {
    // A sequence runs on only through continuation bytes, and over at most three of them.
    std::size_t cut = want;
    while (cut > want - 3 && (Byte(s, cut) & 0xC0) == 0x80) --cut;
    return (Byte(s, cut) & 0xC0) == 0x80 ? want : cut;
  }
  // GB18030: a byte below 0x30 is never part of a multi-byte sequence, so a cut after it is safe
  // even in damaged text. Texts without such bytes are cut at a boundary of the sequence grammar.
  const std::size_t floor = want - std::min(want - pos, kGbCutSearch);
  for (std::size_t i = want; i > floor; --i)
    if (Byte(s, i - 1) < 0x30) return i;
  std::size_t i = pos, last = pos;
  while (i <= want) {
    last = i;
    std::size_t units = 0;
    i += GbSequenceAt(s, i, &units);
  }
  return last > pos ? last : want;
}

void AppendSliced(std::u16string& out, std::string_view bytes, CodePage page) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.size();
    if (bytes.size() - pos > kSliceBytes) end = SliceEnd(bytes, pos, pos + kSliceBytes, page);
    out += DecodeText(bytes.substr(pos, end - pos), page);
    pos = end;
  }
}

// The code units as they are, with lone surrogates (damage) replaced by U+FFFD.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out = DecodeText(bytes, bigEndian ? CodePage::Utf16BE : CodePage::Utf16LE);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char16_t c = out[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out[i] = u'\uFFFD';
    }
  }
  return out;
}

bool IsPlainAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

DecodedTxt Decoded(TxtEncoding encoding, std::u16string text) {
  return {TxtReadStatus::Ok, encoding, std::move(text)};
}

}  // namespace

DecodedTxt DecodeTxtBytes(std::string_view bytes) {
  if (bytes.empty()) return {TxtReadStatus::Empty, TxtEncoding::Ansi, {}};
  if (bytes.size() >= 2) {
    const unsigned b0 = Byte(bytes, 0), b1 = Byte(bytes, 1);
    if (b0 == 0xEF && b1 == 0xBB) {
      if (bytes.size() < 3 || Byte(bytes, 2) != 0xBF) return {TxtReadStatus::BrokenUtf8Mark, TxtEncoding::Utf8Bom, {}};
      const std::string_view rest = bytes.substr(3);
      std::u16string text;
      text.reserve(CountUtf8Units(rest));
      AppendSliced(text, rest, CodePage::Utf8);
      return Decoded(TxtEncoding::Utf8Bom, std::move(text));
    }
    if (b0 == 0xFF && b1 == 0xFE) return Decoded(TxtEncoding::Utf16LE, DecodeUtf16(bytes.substr(2), false));
    if (b0 == 0xFE && b1 == 0xFF) {
      if (bytes.size() == 2) return {TxtReadStatus::EmptyBigEndian, TxtEncoding::Utf16BE, {}};
      return Decoded(TxtEncoding::Utf16BE, DecodeUtf16(bytes.substr(2), true));
    }
  }
  std::u16string text;
  if (IsValidUtf8(bytes)) {
    // Plain ASCII reads the same in both code pages; the UTF-8 decoder is simply the faster one.
    text.reserve(CountUtf8Units(bytes));
    AppendSliced(text, bytes, CodePage::Utf8);
    return Decoded(IsPlainAscii(bytes) ? TxtEncoding::Ansi : TxtEncoding::Utf8, std::move(text));
  }
  text.reserve(CountGbUnits(bytes));
  AppendSliced(text, bytes, CodePage::Ansi);
  return Decoded(TxtEncoding::Ansi, std::move(text));
}

DecodedTxt ReadTxtFile(std::u16string_view path) {
  if (!FileExists(path)) return {};
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return {};
  DecodedTxt decoded = DecodeTxtBytes(*bytes);
  bytes.reset();
  return decoded;
}

}  // namespace zerrin
