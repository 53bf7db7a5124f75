// The pinyin table's logic on small inputs: tone marks to digits, the order and merging of
// readings from the Unihan fields, and the line format with its length limit.

#include "pinyin_table.h"

#include <gtest/gtest.h>

#include <string>

namespace zerrin::assets {
namespace {

struct ToneCase {
  const char* marked;
  const char* digits;
};

TEST(ToneDigits, SpellsEveryPinyinLetterInAscii) {
  const ToneCase cases[] = {
      {"zhōng", "zhong1"}, {"guó", "guo2"},  {"nǚ", "nv3"},     {"lǜ", "lv4"},   {"lü", "lv5"},
      {"ma", "ma5"},       {"ḿ", "m2"},      {"m̀", "m4"},       {"ňg", "ng3"},   {"ê̄", "e1"},
      {"ế", "e2"},         {"yī", "yi1"},    {"shuāng", "shuang1"},
      // Not pinyin: nothing rather than a wrong reading.
      {"", ""},            {"Zhōng", ""},    {"zh?ng", ""},    {"\xE4", ""},    {"\xCC\x84", ""},
  };
  for (const ToneCase& c : cases) EXPECT_EQ(ToneDigits(c.marked), c.digits) << c.marked;
}

TEST(PinyinTable, MandarinFirstThenDictionariesWithoutRepeats) {
  PinyinTable table;
  const std::string text =
      "# comment\n"
      "U+4E48\tkHanyuPinyin\t10033.020:yāo,mó,ma,me\r\n"
      "U+4E48\tkMandarin\tme\n"
      "U+4E48\tkXHC1983\t0758.081,0758.091:ma 0770.150:me 1340.041:yāo\n"
      "U+4E48\tkDefinition\tinterrogative particle\n"
      "U+3400\tkMandarin\tqiū\n"
      "U+9FA6\tkMandarin\tjiū\n";
  for (const char* field : {"kMandarin", "kHanyuPinyin", "kXHC1983"}) table.AddUnihanText(text, field);
  EXPECT_EQ(table.Readings(0x4E48), (std::vector<std::string>{"me5", "yao1", "mo2", "ma5"}));
  EXPECT_TRUE(table.Readings(0x3400).empty());
  EXPECT_TRUE(table.Readings(0x9FA6).empty());
}

std::string LineOf(const std::string& dat, char32_t cp) {
  char head[8];
  std::snprintf(head, sizeof head, "\n%04X", static_cast<unsigned>(cp));
  const std::size_t at = dat.find(head);
  if (at == std::string::npos) return {};
  return dat.substr(at + 1, dat.find('\n', at + 1) - at);
}

TEST(PinyinTable, RendersOneLinePerHanCharacterWithinTheLengthLimit) {
  PinyinTable table;
  // Eleven seven-letter readings do not fit a 63-byte line: whole readings are left off.
  std::string many = "U+4E00\tkMandarin\t";
  for (const char* r : {"zhuāng", "zhuáng", "zhuǎng", "zhuàng", "chuāng", "chuáng", "chuǎng", "chuàng",
                        "shuāng", "shuáng", "shuǎng"})
    many += std::string(r) + " ";
  many.pop_back();
  table.AddUnihanLine(many, "kMandarin");
  table.AddUnihanLine("U+4E2D\tkMandarin\tzhōng", "kMandarin");
  const std::string dat = table.Render();

  std::size_t lines = 0;
  for (char c : dat) lines += c == '\n';
  EXPECT_EQ(lines, 1u + (kLastHan - kFirstHan + 1));
  EXPECT_EQ(dat.substr(0, 1), "#");
  EXPECT_EQ(LineOf(dat, 0x4E2D), "4E2D zhong1\n");
  EXPECT_EQ(LineOf(dat, 0x4E01), "4E01\n");
  const std::string full = LineOf(dat, 0x4E00);
  EXPECT_LE(full.size(), kMaxLineBytes);
  EXPECT_EQ(full, "4E00 zhuang1 zhuang2 zhuang3 zhuang4 chuang1 chuang2 chuang3\n");
  EXPECT_EQ(LineOf(dat, 0x9FA5), "9FA5\n");
}

}  // namespace
}  // namespace zerrin::assets
