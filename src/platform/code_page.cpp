#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// One iconv descriptor per call keeps the functions thread-safe; opening one is cheap next to
// converting a file.
struct IconvHandle {
  iconv_t cd;
  IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// The iconv name of a page that iconv converts; nullptr for the pages converted here.
const char* IconvName(CodePage page) {
  switch (page) {
    case CodePage::Ansi: return "GB18030";
    case CodePage::Big5: return "BIG5";
    case CodePage::Big5Hkscs: return "BIG5-HKSCS";
    case CodePage::Utf8:
    case CodePage::Utf16LE:
    case CodePage::Utf16BE: break;
  }
  return nullptr;
}

// Appends the text of `bytes` in the encoding of `h` to `out`, writing into `out` itself.
void AppendIconv(std::u16string& out, std::string_view bytes, IconvHandle& h) {
  std::size_t produced = out.size();
  // No byte gives more than one code unit. A buffer reserved for the whole text is only filled
  // up to its capacity; should that not suffice (damaged text), E2BIG grows it below.
  std::size_t room = produced + bytes.size() + 8;
  if (out.capacity() > produced) room = std::min(room, out.capacity());
  out.resize(room);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* dst = reinterpret_cast<char*>(out.data() + produced);
    std::size_t dstLeft = (out.size() - produced) * 2;
    const std::size_t before = dstLeft;
    const std::size_t r = iconv(h.cd, &in, &inLeft, &dst, &dstLeft);
    produced += (before - dstLeft) / 2;
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() + inLeft + 8);
      continue;
    }
    // EILSEQ or EINVAL (truncated sequence at the end): replace one byte and go on.
    if (produced == out.size()) out.resize(out.size() + inLeft + 8);
    out[produced++] = u'\uFFFD';
    ++in;
    --inLeft;
    iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(produced);
}

void AppendIconv(std::u16string& out, std::string_view bytes, const char* from) {
  IconvHandle h("UTF-16LE", from);
  if (!h.ok()) {
    for (unsigned char c : bytes) out.push_back(c < 0x80 ? c : u'\uFFFD');
    return;
  }
  AppendIconv(out, bytes, h);
}

// The character of every two-byte GB18030 code, taken from iconv once at first use: a text is
// then decoded by a table lookup per character, and iconv sees only the rest (four-byte codes and
// damaged bytes). GB18030 is stateless, so a code decodes alone as it does within a text.
class AnsiPairs {
 public:
  static const AnsiPairs& Get() {
    static const AnsiPairs table;
    return table;
  }
  bool ok() const { return ok_; }
  // The character of `lead` (from 0x80) followed by `trail`, or 0 when that is no two-byte code
  // iconv maps.
  char16_t At(unsigned lead, unsigned trail) const { return units_[(lead - 0x80) << 8 | trail]; }

 private:
  AnsiPairs() : units_(128 << 8, u'\0') {
    IconvHandle h("UTF-16LE", "GB18030");
    if (!h.ok()) return;
    std::string pairs;
    std::u16string units;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      pairs.clear();
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        pairs.push_back(static_cast<char>(lead));
        pairs.push_back(static_cast<char>(trail));
      }
      units.clear();
      AppendIconv(units, pairs, h);
      // Every code gives at least one unit, so as many units as codes, none of them a
      // replacement, means one each; otherwise the codes of this lead byte are taken one at a time.
      const bool one = units.size() == pairs.size() / 2 && units.find(u'\uFFFD') == std::u16string::npos;
      for (std::size_t k = 0; k < pairs.size(); k += 2) {
        std::u16string unit;
        if (!one) AppendIconv(unit, std::string_view(pairs).substr(k, 2), h);
        const char16_t c = one ? units[k / 2] : unit.size() == 1 ? unit[0] : u'\0';
        if (c != u'\uFFFD' && (c < 0xD800 || c > 0xDFFF))
          units_[(lead - 0x80) << 8 | static_cast<unsigned char>(pairs[k + 1])] = c;
      }
    }
    ok_ = true;
  }
  std::vector<char16_t> units_;
  bool ok_ = false;
};

// GB18030 text appended to `out`: ASCII and two-byte codes through the table, the rest through
// iconv, a stretch at a time. A stretch ends after a byte below 0x30, which is never inside a
// multi-byte code, so iconv decodes it just as it would within the whole text.
void AppendAnsi(std::u16string& out, std::string_view bytes) {
  const AnsiPairs& pairs = AnsiPairs::Get();
  if (!pairs.ok()) return AppendIconv(out, bytes, "GB18030");
  std::optional<IconvHandle> slow;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  char16_t buffer[4096];
  for (std::size_t i = 0; i < n;) {
    // Fill the buffer while the text is ASCII and two-byte codes; the last byte is taken only
    // when it is ASCII, so a code never runs past the text.
    std::size_t used = 0;
    const std::size_t stop = std::min(n - 1, i + std::size(buffer) - 1);
    while (i < stop) {
      // Eight ASCII bytes at once: markup and Western text are most of many chapters.
      if (i + 8 <= stop) {
        std::uint64_t eight;
        std::memcpy(&eight, p + i, 8);
        if ((eight & 0x8080808080808080ULL) == 0) {
          for (int k = 0; k < 8; ++k) buffer[used + k] = static_cast<char16_t>(p[i + k]);
          used += 8;
          i += 8;
          continue;
        }
      }
      const unsigned b = p[i];
      const char16_t c = b < 0x80 ? static_cast<char16_t>(b) : pairs.At(b, p[i + 1]);
      if (c == 0 && b != 0) break;
      buffer[used++] = c;
      i += b < 0x80 ? 1 : 2;
    }
    if (i == n - 1 && p[i] < 0x80) buffer[used++] = static_cast<char16_t>(p[i++]);
    out.append(buffer, used);
    if (used > 0 || i == n) continue;
    std::size_t end = i;
    while (end < n && p[end] >= 0x30) ++end;
    if (end < n) ++end;
    if (!slow) slow.emplace("UTF-16LE", "GB18030");
    AppendIconv(out, bytes.substr(i, end - i), *slow);
    i = end;
  }
}

std::string EncodeIconv(std::u16string_view text, const char* to, bool* lossy) {
  std::string out;
  IconvHandle h(to, "UTF-16LE");
  // Lone surrogates cannot be encoded; replace them first so iconv never stops on them.
  std::u16string clean(text);
  if (ReplaceLoneSurrogates(clean, u'?') && lossy) *lossy = true;
  if (!h.ok()) {
    for (char16_t c : clean) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
  }
  out.resize(clean.size() * 2 + 16);
  char* in = reinterpret_cast<char*>(clean.data());
  std::size_t inLeft = clean.size() * 2;
  std::size_t produced = 0;
  while (inLeft > 0) {
    char* dst = out.data() + produced;
    std::size_t dstLeft = out.size() - produced;
    const std::size_t before = dstLeft;
    const std::size_t r = iconv(h.cd, &in, &inLeft, &dst, &dstLeft);
    produced += before - dstLeft;
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (out.size() - produced < 1) out.resize(out.size() * 2);
    out[produced++] = '?';
    if (lossy) *lossy = true;
    const std::size_t skip = std::min<std::size_t>(2, inLeft);
    in += skip;
    inLeft -= skip;
    iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(produced);
  return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out(bytes.size() / 2, u'\0');
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned a = p[2 * i], b = p[2 * i + 1];
    out[i] = static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  return out;
}

std::string EncodeUtf16(std::u16string_view text, bool bigEndian) {
  std::string out(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char hi = static_cast<char>(text[i] >> 8), lo = static_cast<char>(text[i] & 0xFF);
    out[2 * i] = bigEndian ? hi : lo;
    out[2 * i + 1] = bigEndian ? lo : hi;
  }
  return out;
}

}  // namespace

std::u16string DecodeText(std::string_view bytes, CodePage page) {
  switch (page) {
    case CodePage::Ansi:
    case CodePage::Big5:
    case CodePage::Big5Hkscs: {
      std::u16string out;
      out.reserve(bytes.size());  // an upper bound: no byte gives more than one unit
      AppendDecodedText(out, bytes, page);
      return out;
    }
    case CodePage::Utf8: return Utf8ToWide(bytes);
    case CodePage::Utf16LE: return DecodeUtf16(bytes, false);
    case CodePage::Utf16BE: return DecodeUtf16(bytes, true);
  }
  return {};
}

void AppendDecodedText(std::u16string& out, std::string_view bytes, CodePage page) {
  if (page == CodePage::Ansi) {
    AppendAnsi(out, bytes);
  } else if (const char* name = IconvName(page)) {
    AppendIconv(out, bytes, name);
  } else {
    out += DecodeText(bytes, page);
  }
}

std::string EncodeText(std::u16string_view text, CodePage page, bool* lossy) {
  if (lossy) *lossy = false;
  switch (page) {
    case CodePage::Ansi:
    case CodePage::Big5:
    case CodePage::Big5Hkscs: return EncodeIconv(text, IconvName(page), lossy);
    case CodePage::Utf8: return WideToUtf8(text);
    case CodePage::Utf16LE: return EncodeUtf16(text, false);
    case CodePage::Utf16BE: return EncodeUtf16(text, true);
  }
  return {};
}

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned c = p[i];
    if (c < 0x80) { ++i; continue; }
    int len;
    std::uint32_t cp, min;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return false;
    if (i + len > n) return false;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

bool IsWellFormed(std::string_view bytes, CodePage page) {
  const char* name = IconvName(page);
  if (!name) return page != CodePage::Utf8 || IsValidUtf8(bytes);
  IconvHandle h("UTF-16LE", name);
  if (!h.ok()) return false;
  // The text itself is not needed: it is converted piece by piece into one small buffer.
  char16_t scratch[4096];
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* dst = reinterpret_cast<char*>(scratch);
    std::size_t dstLeft = sizeof scratch;
    if (iconv(h.cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) return true;
    if (errno != E2BIG) return false;
  }
  return true;
}

bool ReplaceLoneSurrogates(std::u16string& text, char16_t replacement) {
  bool replaced = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      text[i] = replacement;
      replaced = true;
    }
  }
  return replaced;
}

namespace {

// The GB18030 bytes of every BMP character that is not a surrogate, as EncodeText gives them,
// taken from one conversion of all of them at first use: encoding a chapter is then a table
// lookup per character instead of a pass through iconv. GB18030 is stateless, so a character
// converts to the same bytes alone as within a text.
class AnsiTable {
 public:
  static const AnsiTable& Get() {
    static const AnsiTable table;
    return table;
  }
  bool ok() const { return ok_; }
  // Writes the bytes of `c` at `to` (4 bytes of room) and returns their count: 0 for NUL and
  // for a surrogate, which are not in the table.
  std::size_t Put(char16_t c, char* to) const {
    const Entry& e = entries_[c];
    std::memcpy(to, e.bytes, 4);
    return e.length;
  }

 private:
  struct Entry {
    char bytes[4] = {};
    std::uint8_t length = 0;
  };
  AnsiTable() : entries_(0x10000) {
    std::u16string all;
    all.reserve(0x10000);
    for (char32_t c = 1; c < 0x10000; ++c)
      if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<char16_t>(c));
    const std::string bytes = EncodeText(all, CodePage::Ansi);
    // One byte below 0x80, four when the second byte is a digit, else two.
    std::size_t at = 0;
    for (const char16_t c : all) {
      if (at >= bytes.size()) return;
      const auto first = static_cast<unsigned char>(bytes[at]);
      std::size_t length = 1;
      if (first >= 0x80) {
        if (at + 1 >= bytes.size()) return;
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        length = second >= 0x30 && second <= 0x39 ? 4 : 2;
      }
      if (at + length > bytes.size()) return;
      Entry& e = entries_[c];
      bytes.copy(e.bytes, length, at);
      e.length = static_cast<std::uint8_t>(length);
      at += length;
    }
    ok_ = at == bytes.size();
  }
  std::vector<Entry> entries_;
  bool ok_ = false;
};

// The text is taken as a terminated string: whatever follows a NUL is not part of it, just as
// the decoder stops at the first zero byte.
std::u16string_view Terminated(std::u16string_view text) {
  if (const auto nul = text.find(u'\0'); nul != std::u16string_view::npos) return text.substr(0, nul);
  return text;
}

}  // namespace

std::size_t EncodeAnsiInto(std::u16string_view text, std::string& out) {
  const AnsiTable& table = AnsiTable::Get();
  if (table.ok()) {
    // Room for the longest bytes of every character.
    if (out.size() < text.size() * 4) out.resize(text.size() * 4);
    char* w = out.data();
    std::size_t i = 0;
    for (std::size_t length; i < text.size() && (length = table.Put(text[i], w)) != 0; ++i) w += length;
    if (i == text.size() || text[i] == u'\0') return static_cast<std::size_t>(w - out.data());
  }
  // Surrogates: iconv pairs them and replaces the lone ones.
  out = EncodeText(Terminated(text), CodePage::Ansi);
  return out.size();
}

}  // namespace zerrin
