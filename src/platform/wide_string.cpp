/*
 * Converts between UTF-8 and UTF-16, parses decimal integers, folds and orders ASCII names,
 * formats printf-style text and searches UTF-16 text. One private decoder serves both UTF-8
 * readers, and WriteUtf8 is the encoder behind AppendUtf8 and WideToUtf8. FormatArgs reads each
 * conversion and hands the text to IntText and Pad. FindFirstOf and FindText both screen the text
 * in vector blocks, then finish unit by unit; no function keeps state between calls.
 */
#include "platform/wide_string.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace zerrin {

namespace {

// The one UTF-8 decoder. A broken sequence becomes U+FFFD (skipped as far as it went), or with
// `escapeInvalid` its first byte becomes U+DC80..U+DCFF and the bytes after it are judged afresh,
// as they may start a valid sequence of their own.
std::u16string DecodeUtf8(std::string_view s, bool escapeInvalid) {
  std::u16string out;
  // Each input byte yields at most one UTF-16 unit, since a four-byte sequence gives a pair, so
  // the input size is enough room.
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned c = p[i];
    if (c < 0x80) {
      out.push_back(static_cast<char16_t>(c));
      ++i;
      continue;
    }
    int len = 0;
    std::uint32_t cp = 0, min = 0;
    // The lead byte fixes the length and the smallest code point that length may carry, so an
    // overlong form fails the cp < min test: C0 80 decodes to 0, which is below 0x80. Continuation
    // bytes and leads F8..FF leave len at 0.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    int k = 1;
    if (len != 0) {
      // Takes six bits from each continuation byte: E4 B8 AD gives 4, then 0x138, then 0x4E2D. k
      // stops early at the end of the input or at a byte that is no continuation.
      for (; k < len && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (len == 0 || k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // For E4 B8 41, escaping turns E4 into U+DCE4 and then B8, judged alone, into U+DCB8 before
      // 41 decodes as 'A'; replacing writes one U+FFFD for E4 B8 and resumes at 41.
      if (escapeInvalid) {
        out.push_back(static_cast<char16_t>(0xDC00 + c));
        ++i;
      } else {
        out.push_back(u'\uFFFD');
        i += std::max(1, len == 0 ? 1 : k);
      }
      continue;
    }
    // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

}  // namespace

std::u16string Utf8ToWide(std::string_view s) { return DecodeUtf8(s, false); }

std::u16string Utf8ToWideEscapingInvalid(std::string_view s) { return DecodeUtf8(s, true); }

// Picks the shortest form by range, as with 0x4E2D becoming E4 B8 AD; cp must be at most U+10FFFF,
// since no range check is made here.
char* WriteUtf8(char* at, std::uint32_t cp) {
  if (cp < 0x80) {
    *at++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *at++ = static_cast<char>(0xC0 | (cp >> 6));
    *at++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *at++ = static_cast<char>(0xE0 | (cp >> 12));
    *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *at++ = static_cast<char>(0xF0 | (cp >> 18));
    *at++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return at;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(WriteUtf8(bytes, cp) - bytes));
}

std::string WideToUtf8(std::u16string_view w) {
  std::string out;
  // Three bytes per unit is the most needed: a BMP unit takes at most three, and a surrogate pair
  // takes four for two units.
  out.reserve(w.size() * 3);
  for (std::size_t i = 0; i < w.size(); ++i) {
    std::uint32_t cp = w[i];
    // A high surrogate followed by a low one is joined, D83D DE00 giving 0x10000 + 0xF400 + 0x200
    // = U+1F600, and the low unit is skipped.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // lone surrogate
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Skips blanks (space and tab through carriage return), takes one optional sign and then digits up
// to the first non-digit, so "12ab" gives 12, "ab" gives 0 and "+-5" gives 0.
std::int64_t WideToInt64(std::u16string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == u' ' || (t[i] >= u'\t' && t[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
  std::int64_t v = 0;
  // Once v reaches kCap, further digits are ignored, and v * 10 + 9 for any v below kCap stays
  // under INT64_MAX, so v never overflows. A long run of digits therefore ends at some value of at
  // least kCap, far beyond int.
  constexpr std::int64_t kCap = INT64_MAX / 10 - 10;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
    if (v < kCap) v = v * 10 + (t[i] - u'0');
  }
  return negative ? -v : v;
}

int WideToInt(std::u16string_view t) {
  const std::int64_t v = WideToInt64(t);
  // "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN.
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

std::u16string AsciiLower(std::u16string_view t) {
  std::u16string out(t);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

// Folds only A-Z and then compares units as numbers, so "Ab" and "ab" are equivalent (neither is
// less) and a prefix sorts first: "ab" < "abc". Units past ASCII order by value alone.
bool NameLess(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

namespace {
// Right-aligned text is preceded by `fill`, while left-aligned text is followed by spaces. With
// zero fill and signAware the sign stays in front: "-42" in width 6 becomes "-00042". A body at
// least `width` long is not padded.
void Pad(std::u16string& out, std::u16string_view body, int width, bool left, char16_t fill,
         bool signAware) {
  const int padding = std::max(0, width - static_cast<int>(body.size()));
  if (left) {
    out.append(body);
    out.append(static_cast<std::size_t>(padding), u' ');
    return;
  }
  if (fill == u'0' && signAware && !body.empty() && body[0] == u'-') {
    out.push_back(u'-');
    out.append(static_cast<std::size_t>(padding), u'0');
    out.append(body.substr(1));
    return;
  }
  out.append(static_cast<std::size_t>(padding), fill);
  out.append(body);
}

// Signed decimal works on the magnitude, taken as 0 - v in unsigned form so that INT64_MIN still
// works, and appends "-" before reversing. Unsigned and hex use the low 32 bits: %x of -1 gives
// "ffffffff".
std::u16string IntText(std::int64_t v, int base, bool upper, bool isUnsigned) {
  std::u16string digits;
  std::uint64_t u = isUnsigned ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))
                               : (v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
  if (base == 16) u = static_cast<std::uint32_t>(v);
  do {
    const int d = static_cast<int>(u % base);
    digits.push_back(static_cast<char16_t>(d < 10 ? u'0' + d : (upper ? u'A' : u'a') + d - 10));
    u /= base;
  } while (u != 0);
  if (!isUnsigned && base == 10 && v < 0) digits.push_back(u'-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}
}  // namespace

std::u16string FormatArgs(std::u16string_view f, const std::vector<FormatArg>& args) {
  std::u16string out;
  std::size_t next = 0;
  // `next` indexes the next argument; each conversion is read as flags, width, optional precision,
  // skipped length letters and then the conversion letter.
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != u'%') {
      out.push_back(f[i]);
      continue;
    }
    // A lone '%' at the very end of the format is dropped.
    if (++i >= f.size()) break;
    if (f[i] == u'%') {
      out.push_back(u'%');
      continue;
    }
    bool left = false;
    char16_t fill = u' ';
    // '-' and '0' may repeat in any order; with '-' the padding is spaces even when '0' was given,
    // as in "%-05d".
    for (; i < f.size() && (f[i] == u'-' || f[i] == u'0'); ++i) {
      if (f[i] == u'-') left = true; else fill = u'0';
    }
    int width = 0;
    for (; i < f.size() && f[i] >= u'0' && f[i] <= u'9'; ++i) width = width * 10 + (f[i] - u'0');
    int precision = -1;
    if (i < f.size() && f[i] == u'.') {
      precision = 0;
      for (++i; i < f.size() && f[i] >= u'0' && f[i] <= u'9'; ++i) precision = precision * 10 + (f[i] - u'0');
    }
    while (i < f.size() && (f[i] == u'l' || f[i] == u'h' || f[i] == u'I')) ++i;  // length modifiers
    if (i >= f.size()) break;
    const char16_t conv = f[i];
    // With no argument left, the conversion letter is consumed and nothing is written.
    if (next >= args.size()) continue;
    const FormatArg& a = args[next++];
    switch (conv) {
      case u'd': case u'i': case u'u': case u'x': case u'X': {
        // An argument of the other kind counts as 0 here, and as an empty string for %s.
        const std::int64_t v = std::holds_alternative<std::int64_t>(a) ? std::get<std::int64_t>(a) : 0;
        const bool hex = conv == u'x' || conv == u'X';
        std::u16string body = IntText(v, hex ? 16 : 10, conv == u'X', conv == u'u' || hex);
        if (precision > static_cast<int>(body.size())) body.insert(0, precision - body.size(), u'0');
        Pad(out, body, width, left, left ? u' ' : fill, true);
        break;
      }
      case u'c': {
        const std::int64_t v = std::holds_alternative<std::int64_t>(a) ? std::get<std::int64_t>(a) : 0;
        const char16_t ch = static_cast<char16_t>(v);
        Pad(out, std::u16string_view(&ch, 1), width, left, u' ', false);
        break;
      }
      case u's': {
        std::u16string_view s = std::holds_alternative<std::u16string_view>(a) ? std::get<std::u16string_view>(a)
                                                                               : std::u16string_view();
        // Precision cuts to that many code units, which may split a surrogate pair.
        if (precision >= 0 && static_cast<std::size_t>(precision) < s.size()) s = s.substr(0, precision);
        Pad(out, s, width, left, u' ', false);
        break;
      }
      // An unknown conversion letter has already used up its argument and writes nothing.
      default:
        break;
    }
  }
  return out;
}

namespace {

// FindFirstOf for `N` units. Eight units of the text are compared with all of them at once (a
// vector of the compiler's, one instruction where the processor has them); the block holding a
// match is then looked at unit by unit.
template <std::size_t N>
std::size_t FindFirstOfN(std::u16string_view text, std::u16string_view units, std::size_t from) {
  using Block = std::uint16_t __attribute__((vector_size(16)));
  Block wanted[N];
  // Each wanted unit is repeated in all eight lanes, so one comparison tests a whole block against
  // it.
  for (std::size_t k = 0; k < N; ++k) wanted[k] = Block{} + static_cast<std::uint16_t>(units[k]);
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    Block block;
    std::memcpy(&block, text.data() + i, sizeof block);
    // Equal lanes become all ones; OR-ing over the wanted units leaves a lane nonzero wherever any
    // of them matched.
    Block found = static_cast<Block>(block == wanted[0]);
    for (std::size_t k = 1; k < N; ++k) found |= static_cast<Block>(block == wanted[k]);
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    // Stops at the first block holding a match without finding the lane; the scalar loop resumes
    // at that block's start, so it returns the first match and also covers the final partial
    // block.
    if ((halves[0] | halves[1]) != 0) break;
  }
  for (; i < text.size(); ++i)
    for (std::size_t k = 0; k < N; ++k)
      if (text[i] == units[k]) return i;
  return std::u16string_view::npos;
}

}  // namespace

std::size_t FindFirstOf(std::u16string_view text, std::u16string_view units, std::size_t from) {
  // With one to six units the count is fixed at compile time; more go to find_first_of, and an
  // empty set finds nothing.
  switch (units.size()) {
    case 0: return std::u16string_view::npos;
    case 1: return FindFirstOfN<1>(text, units, from);
    case 2: return FindFirstOfN<2>(text, units, from);
    case 3: return FindFirstOfN<3>(text, units, from);
    case 4: return FindFirstOfN<4>(text, units, from);
    case 5: return FindFirstOfN<5>(text, units, from);
    case 6: return FindFirstOfN<6>(text, units, from);
    default: return text.find_first_of(units, from);
  }
}

// Built twice, for processors with 32-byte vectors and for any other; the loader picks one.
__attribute__((target_clones("avx2", "default")))
std::size_t FindText(std::u16string_view text, std::u16string_view needle, std::size_t from) {
  // An empty needle is found at `from` itself, even when that is the end of the text.
  if (needle.empty()) return from <= text.size() ? from : std::u16string_view::npos;
  if (from >= text.size() || needle.size() > text.size() - from) return std::u16string_view::npos;
  // Sixteen places at once: a place is a candidate when the needle's first unit is there and
  // its last unit lies where it would end; only candidates are compared whole. In running text
  // the pair is far rarer than either unit alone.
  constexpr std::size_t kPlaces = 16;
  using Block = std::uint16_t __attribute__((vector_size(2 * kPlaces)));
  const std::size_t last = needle.size() - 1;
  const Block first = Block{} + static_cast<std::uint16_t>(needle.front());
  const Block final = Block{} + static_cast<std::uint16_t>(needle.back());
  // For a text of 10 units and a needle of 3, last is 2 and stop is 8, so places 0..7 are tried.
  // The vector loop runs only while all 16 places lie below stop, which also keeps the tail load
  // (up to i + last + 15) inside the text.
  const std::size_t stop = text.size() - last;  // places at or after this cannot hold the needle
  std::size_t i = from;
  for (; i + kPlaces <= stop; i += kPlaces) {
    Block head, tail;
    std::memcpy(&head, text.data() + i, sizeof head);
    std::memcpy(&tail, text.data() + i + last, sizeof tail);
    const Block found = static_cast<Block>((head == first) & (tail == final));
    std::uint64_t quarters[kPlaces / 4];
    std::memcpy(quarters, &found, sizeof quarters);
    if ((quarters[0] | quarters[1] | quarters[2] | quarters[3]) == 0) continue;
    // Each 64-bit quarter covers four places; the lowest set bit divided by 16 gives the lane, and
    // that lane's bits are cleared after a miss, so candidates are tried in order.
    for (std::size_t q = 0; q < kPlaces / 4; ++q) {
      // A matching place sets all 16 bits of its lane.
      for (std::uint64_t bits = quarters[q]; bits != 0;) {
        const int lane = __builtin_ctzll(bits) / 16;
        const std::size_t at = i + 4 * q + static_cast<std::size_t>(lane);
        if (text.compare(at, needle.size(), needle) == 0) return at;
        bits &= ~(std::uint64_t{0xFFFF} << (16 * lane));
      }
    }
  }
  // The places left over, fewer than 16, are screened by first unit, then compared whole.
  for (; i < stop; ++i)
    if (text[i] == needle.front() && text.compare(i, needle.size(), needle) == 0) return i;
  return std::u16string_view::npos;
}

}  // namespace zerrin
