#pragma once
// The character-to-pinyin table of the program folder ("control/Uni2Pinyin/Uni2Pinyin.DAT"),
// built from the Unihan readings. Plain C++, no Qt.
//
// The table has one line per code point U+4E00..U+9FA5, in order and without gaps: four
// upper-case hexadecimal digits, a space, then the readings separated by spaces, each as
// lower-case ASCII letters followed by its tone digit (1-4, 5 for the neutral tone), "ü"
// written as "v". A line, with its line feed, is at most kMaxLineBytes long; readings that
// would not fit are left off. A code point without any reading still has its line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin::assets {

inline constexpr char32_t kFirstHan = 0x4E00;
inline constexpr char32_t kLastHan = 0x9FA5;
inline constexpr std::size_t kMaxLineBytes = 63;

// One tone-marked reading ("zhōng", "lǜ", "m̀") as letters and a tone digit ("zhong1",
// "lv4", "m4"). Empty when the text holds something that is not a pinyin letter.
std::string ToneDigits(std::string_view marked);

// Collects readings in the order they are offered; the first reading offered for a
// character stays first, and a reading already held is not added again.
class PinyinTable final {
 public:
  PinyinTable();

  // Takes one line of Unihan_Readings.txt ("U+4E2D<TAB>kMandarin<TAB>zhōng"). Lines of other
  // fields or of code points outside the table are ignored.
  void AddUnihanLine(std::string_view line, std::string_view field);

  // Reads every line of the whole file for one field. Call with kMandarin first, then the
  // dictionaries whose readings should follow.
  void AddUnihanText(std::string_view text, std::string_view field);

  const std::vector<std::string>& Readings(char32_t codePoint) const;

  // The table's text: a comment line, then the U+4E00..U+9FA5 lines, each ending in "\n".
  std::string Render() const;

 private:
  void Add(char32_t codePoint, std::string reading);
  std::vector<std::vector<std::string>> readings_;
};

}  // namespace zerrin::assets
