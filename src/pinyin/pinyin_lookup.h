#pragma once
// The pinyin of Chinese text, read from the program folder's table
// "control/Uni2Pinyin/Uni2Pinyin.DAT": lines of a hexadecimal code point followed, from the
// fifth byte on, by readings in lower-case letters (tone digits and anything else end a
// reading). The lines for U+4E00..U+9FA5 follow each other in code-point order.
//
// The table is read once into memory. The answers are those of a reader that seeks to the
// U+4E00 line for every lookup and reads forward one line per code point: a character whose
// line is missing or carries another code point (a file with gaps) has no reading, and a line
// longer than 63 bytes counts as more than one line, as a 64-byte line buffer reads it.
//
// Not thread-safe: one owner (the main frame) uses it from one thread at a time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// The data file of a program folder (ending with "/").
std::u16string PinyinDataPath(std::u16string_view programFolder);

class PinyinLookup final {
 public:
  // Reads `dataFile`. A missing or unusable file (no U+4E00 line) is not an error here: every
  // later lookup tries to read it again until it works.
  explicit PinyinLookup(std::u16string dataFile);
  PinyinLookup(const PinyinLookup&) = delete;
  PinyinLookup& operator=(const PinyinLookup&) = delete;

  // Reads the file again; false when it is missing or has no U+4E00 line.
  bool Open();
  bool IsOpen() const { return loaded_; }

  // The readings of one code unit. A code unit outside U+4E00..U+9FA5 has one reading, the one
  // byte of its low 8 bits (so ASCII stands for itself). A Han character whose line is missing
  // has none (nullopt); a line without letters gives an empty list.
  std::optional<std::vector<std::string>> GetReadings(char16_t c);

  // The first reading of every code unit that has one, in order, with nothing between them
  // ("中国" -> "zhongguo"). A NUL low byte contributes nothing. 8-bit result; may be empty.
  std::string ToPinyin(std::u16string_view text);

 private:
  std::u16string dataFile_;
  bool loaded_ = false;
  // Per code point from U+4E00: nullopt when its line does not carry its own code point.
  std::vector<std::optional<std::vector<std::string>>> table_;
};

}  // namespace zerrin
