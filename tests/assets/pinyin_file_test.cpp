// The pinyin table the build lays out, read the way the program's lookup reads it: lines of
// at most 63 bytes, a hexadecimal code point, readings as runs of lower-case letters from the
// fifth byte on, and the U+4E00..U+9FA5 lines one after another without a gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr unsigned kFirstHan = 0x4E00, kLastHan = 0x9FA5;

std::vector<std::string> DatLines() {
  std::ifstream in(ZERRIN_PROGRAM_DIR "/control/Uni2Pinyin/Uni2Pinyin.DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const std::size_t stop = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, stop - start));  // with its line feed
    start = stop;
  }
  return lines;
}

unsigned LeadingHex(const std::string& line) {
  unsigned v = 0;
  for (char c : line) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
  }
  return v;
}

std::vector<std::string> Readings(const std::string& line) {
  std::vector<std::string> out;
  std::string run;
  for (std::size_t i = 4; i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : '\0';
    if (c >= 'a' && c <= 'z') {
      run += c;
      continue;
    }
    if (!run.empty() && std::find(out.begin(), out.end(), run) == out.end()) out.push_back(run);
    run.clear();
  }
  return out;
}

class PinyinFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lines_ = new std::vector<std::string>(DatLines()); }
  static void TearDownTestSuite() { delete lines_; }

  // Index of the U+4E00 line, or the line count when there is none.
  static std::size_t First() {
    return static_cast<std::size_t>(std::find_if(lines_->begin(), lines_->end(),
                                                 [](const std::string& l) { return LeadingHex(l) == kFirstHan; }) -
                                    lines_->begin());
  }
  static std::vector<std::string> ReadingsOf(char16_t c) { return Readings((*lines_)[First() + (c - kFirstHan)]); }

  static std::vector<std::string>* lines_;
};
std::vector<std::string>* PinyinFile::lines_ = nullptr;

TEST_F(PinyinFile, HasEveryHanLineInOrderWithinTheLineLimit) {
  ASSERT_FALSE(lines_->empty()) << "no Uni2Pinyin.DAT in the program folder";
  const std::size_t first = First();
  ASSERT_LT(first, lines_->size()) << "no U+4E00 line";
  ASSERT_EQ(lines_->size() - first, std::size_t{kLastHan - kFirstHan + 1});
  for (std::size_t i = 0; i < lines_->size(); ++i) {
    const std::string& line = (*lines_)[i];
    EXPECT_LE(line.size(), 63u) << "line " << i;
    ASSERT_EQ(line.back(), '\n') << "line " << i;
    if (i < first) continue;
    ASSERT_EQ(LeadingHex(line), kFirstHan + (i - first)) << "line " << i;
    // Readings: letters with a tone digit, separated by single spaces.
    for (std::size_t k = 4; k + 1 < line.size(); ++k) {
      const char c = line[k];
      ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '1' && c <= '5') || c == ' ') << line;
    }
  }
}

TEST_F(PinyinFile, GivesTheCustomaryReadingFirst) {
  ASSERT_LT(First(), lines_->size());
  struct Case {
    char16_t c;
    const char* first;
  };
  for (const Case& c : {Case{u'中', "zhong"}, {u'国', "guo"}, {u'一', "yi"}, {u'人', "ren"}, {u'书', "shu"},
                        {u'绿', "lv"}, {u'龥', "yu"}}) {
    const auto r = ReadingsOf(c.c);
    ASSERT_FALSE(r.empty()) << static_cast<unsigned>(c.c);
    EXPECT_EQ(r.front(), c.first) << static_cast<unsigned>(c.c);
  }
  // Tones merge: the two tones of 中 are one reading for the lookup.
  EXPECT_EQ(ReadingsOf(u'中'), std::vector<std::string>{"zhong"});
  // Almost every character of the block has a reading.
  std::size_t without = 0;
  for (unsigned c = kFirstHan; c <= kLastHan; ++c) without += ReadingsOf(static_cast<char16_t>(c)).empty();
  EXPECT_LT(without, 200u);
}

}  // namespace
