/*
 * Turns Unihan reading lines into tone-digit pinyin for each code point of the table and renders
 * them as a fixed text table. AddUnihanText cuts the text into lines and passes each to
 * AddUnihanLine. That method filters by field and code point, parses the hex code point, and
 * splits the value into entries and readings. Each reading goes through ToneDigits and then Add,
 * which drops empty readings, out-of-range code points and repeats. readings_ holds one list per
 * code point from kFirstHan, so the order of AddUnihanText calls decides which reading comes
 * first; Render then writes every slot in order.
 */
#include "pinyin_table.h"

#include <algorithm>
#include <cstdio>

namespace zerrin::assets {
namespace {

// Decodes one UTF-8 sequence at `pos`; advances `pos`. Bad bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  // Expects pos < text.size(), which the caller's loop ensures. For the bytes C5 8D of "ō" the
  // lead gives extra 1 and cp 0x05, and the continuation byte yields (0x05 << 6) | 0x0D = U+014D.
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text consumes the rest of it, so the caller's loop ends.
  if (pos + extra >= text.size()) {
    pos = text.size();
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      // Stops at the offending byte rather than past it, so the next call reads that byte as a
      // fresh lead.
      pos += i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

struct MarkedLetter {
  char32_t cp;
  const char* letters;
  int tone;
};

// Precomposed letters of pinyin, with the letters they stand for and their tone (0: none).
constexpr MarkedLetter kMarked[] = {
    {U'ā', "a", 1}, {U'á', "a", 2}, {U'ǎ', "a", 3}, {U'à', "a", 4},
    {U'ē', "e", 1}, {U'é', "e", 2}, {U'ě', "e", 3}, {U'è', "e", 4},
    {U'ī', "i", 1}, {U'í', "i", 2}, {U'ǐ', "i", 3}, {U'ì', "i", 4},
    {U'ō', "o", 1}, {U'ó', "o", 2}, {U'ǒ', "o", 3}, {U'ò', "o", 4},
    {U'ū', "u", 1}, {U'ú', "u", 2}, {U'ǔ', "u", 3}, {U'ù', "u", 4},
    {U'ǖ', "v", 1}, {U'ǘ', "v", 2}, {U'ǚ', "v", 3}, {U'ǜ', "v", 4}, {U'ü', "v", 0},
    {U'ê', "e", 0}, {U'ế', "e", 2}, {U'ề', "e", 4},
    {U'ḿ', "m", 2}, {U'ń', "n", 2}, {U'ň', "n", 3}, {U'ǹ', "n", 4},
};

// Combining tone marks that follow a plain letter ("m̄", "ê̌").
int CombiningTone(char32_t cp) {
  switch (cp) {
    case 0x0304: return 1;  // macron
    case 0x0301: return 2;  // acute
    case 0x030C: return 3;  // caron
    case 0x0300: return 4;  // grave
    default: return 0;
  }
}

}  // namespace

std::string ToneDigits(std::string_view marked) {
  std::string letters;
  int tone = 0;
  std::size_t pos = 0;
  while (pos < marked.size()) {
    const char32_t cp = NextCodePoint(marked, pos);
    // Only lower-case ASCII letters pass straight through; capitals, digits, spaces and
    // apostrophes fall to the table lookup below and, missing there, empty the whole result.
    if (cp >= U'a' && cp <= U'z') {
      letters += static_cast<char>(cp);
      continue;
    }
    if (const int t = CombiningTone(cp); t != 0) {
      // A combining mark needs a letter before it to sit on.
      if (letters.empty()) return {};
      tone = t;
      continue;
    }
    const auto* hit = std::find_if(std::begin(kMarked), std::end(kMarked),
                                   [cp](const MarkedLetter& m) { return m.cp == cp; });
    if (hit == std::end(kMarked)) return {};
    letters += hit->letters;
    // Toneless ü keeps any tone already found; a later marked letter overrides an earlier one.
    if (hit->tone != 0) tone = hit->tone;
  }
  if (letters.empty()) return {};
  // No tone becomes 5: "ma" gives "ma5", while "lǜ" gives l, v and tone 4, hence "lv4".
  return letters + static_cast<char>('0' + (tone == 0 ? 5 : tone));
}

PinyinTable::PinyinTable() : readings_(kLastHan - kFirstHan + 1) {}

void PinyinTable::Add(char32_t codePoint, std::string reading) {
  // An empty string is how ToneDigits rejects a reading, so it is dropped here.
  if (reading.empty() || codePoint < kFirstHan || codePoint > kLastHan) return;
  auto& list = readings_[codePoint - kFirstHan];
  // The linear search keeps first-offered order; a repeat from a later field neither moves nor
  // doubles the reading.
  if (std::find(list.begin(), list.end(), reading) == list.end()) list.push_back(std::move(reading));
}

void PinyinTable::AddUnihanLine(std::string_view line, std::string_view field) {
  // Strips the carriage return of CRLF text so the last reading still matches the letter table.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < 3 || line.substr(0, 2) != "U+") return;
  const std::size_t tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return;
  const std::size_t tab2 = line.find('\t', tab1 + 1);
  // The field must match exactly; a field whose name merely starts with it is skipped.
  if (tab2 == std::string_view::npos || line.substr(tab1 + 1, tab2 - tab1 - 1) != field) return;

  char32_t cp = 0;
  for (char c : line.substr(2, tab1 - 2)) {
    int digit = (c >= '0' && c <= '9') ? c - '0'
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                         : -1;
    // Returns before cp can grow past what char32_t holds on a long hex run; "U+4E2D" builds 0x4,
    // 0x4E, 0x4E2, then 0x4E2D.
    if (digit < 0 || cp > 0x10FFFF) return;
    cp = cp * 16 + static_cast<char32_t>(digit);
  }
  if (cp < kFirstHan || cp > kLastHan) return;

  // kMandarin: "zhōng" or "zhōng zhòng". kHanyuPinyin: "10028.100:zhōng,zhòng" entries.
  // kXHC1983: "1494.100:zhōng 1501.040:zhòng", locations possibly starred or listed.
  // In every case the readings are what follows a ':' (or the whole entry), split at ','.
  std::string_view value = line.substr(tab2 + 1);
  while (!value.empty()) {
    const std::size_t space = value.find(' ');
    std::string_view entry = value.substr(0, space);
    // Runs of spaces give empty entries, which the inner loop skips.
    value = space == std::string_view::npos ? std::string_view{} : value.substr(space + 1);
    // Drops the dictionary location before the colon, so "1494.100:zhōng" leaves "zhōng".
    if (const std::size_t colon = entry.find(':'); colon != std::string_view::npos)
      entry = entry.substr(colon + 1);
    while (!entry.empty()) {
      const std::size_t comma = entry.find(',');
      Add(cp, ToneDigits(entry.substr(0, comma)));
      entry = comma == std::string_view::npos ? std::string_view{} : entry.substr(comma + 1);
    }
  }
}

void PinyinTable::AddUnihanText(std::string_view text, std::string_view field) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    AddUnihanLine(text.substr(0, end), field);
    // A last line without a line feed is still handed on.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
}

const std::vector<std::string>& PinyinTable::Readings(char32_t codePoint) const {
  // Out-of-range callers get a reference to this shared empty list instead of an index past
  // readings_.
  static const std::vector<std::string> kNone;
  if (codePoint < kFirstHan || codePoint > kLastHan) return kNone;
  return readings_[codePoint - kFirstHan];
}

std::string PinyinTable::Render() const {
  std::string out = "# Han characters U+4E00-U+9FA5 with their pinyin readings\n";
  // Only a size guess of 20 bytes per line; the string grows past it if needed.
  out.reserve(out.size() + readings_.size() * 20);
  for (char32_t cp = kFirstHan; cp <= kLastHan; ++cp) {
    char head[8];
    std::snprintf(head, sizeof head, "%04X", static_cast<unsigned>(cp));
    std::string line = head;
    for (const std::string& r : readings_[cp - kFirstHan]) {
      // Counts the leading space and the closing line feed, so after the 4-digit head "zhong1"
      // needs 4 + 1 + 6 + 1 = 12 bytes. The loop breaks rather than skips, so once one reading
      // does not fit, shorter later ones are left off too.
      if (line.size() + 1 + r.size() + 1 > kMaxLineBytes) break;
      line += ' ';
      line += r;
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace zerrin::assets
