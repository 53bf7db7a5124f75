// The pinyin lookup: small tables written by the tests for the line rules, and the generated
// table of the program folder checked against the line-by-line reader for every code point.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "line_scan_pinyin.h"
#include "pinyin/pinyin_lookup.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

using Readings = std::vector<std::string>;

// A table whose U+4E00.. lines are `lines` in order, after a comment line.
std::u16string WriteTable(const test::TempFolder& folder, const std::string& body) {
  const std::u16string path = folder.File(u"Uni2Pinyin.DAT");
  std::ofstream(ToPath(path), std::ios::binary) << "# readings\n" << body;
  return path;
}

TEST(PinyinLookup, LineRules) {
  test::TempFolder folder("pinyin");
  const std::u16string path = WriteTable(folder,
      "4E00 yi1\n"
      "4E01 ding1 zheng1\n"
      "4E02 kao3 yu2 kao4\n"  // the same reading twice in other tones counts once
      "4E03 QI1 qi1-x\r\n"    // upper case, a hyphen and a carriage return end readings
      "4E04 \n"               // a line without letters
      "4E06 liao3\n");        // a gap: U+4E05's place holds U+4E06's line
  PinyinLookup lookup(path);
  ASSERT_TRUE(lookup.IsOpen());
  EXPECT_EQ(lookup.GetReadings(0x4E00), (Readings{"yi"}));
  EXPECT_EQ(lookup.GetReadings(0x4E01), (Readings{"ding", "zheng"}));
  EXPECT_EQ(lookup.GetReadings(0x4E02), (Readings{"kao", "yu"}));
  EXPECT_EQ(lookup.GetReadings(0x4E03), (Readings{"qi", "x"}));
  EXPECT_EQ(lookup.GetReadings(0x4E04), Readings{});
  EXPECT_EQ(lookup.GetReadings(0x4E05), std::nullopt);
  EXPECT_EQ(lookup.GetReadings(0x4E06), std::nullopt);  // its line is read as U+4E05's
  EXPECT_EQ(lookup.GetReadings(0x9FA5), std::nullopt);  // past the end of the file
  EXPECT_EQ(lookup.ToPinyin(u"丁丂丄丅七"), "dingkaoqi");
}

TEST(PinyinLookup, ZhongWithTwoTonesGivesOneReadingAndZhongguo) {
  test::TempFolder folder("pinyin");
  std::string body;
  for (char32_t cp = 0x4E00; cp <= 0x9FA5; ++cp) {
    char head[8];
    std::snprintf(head, sizeof head, "%04X", static_cast<unsigned>(cp));
    body += head;
    body += cp == 0x4E2D ? " zhong1 zhong4\n" : cp == 0x56FD ? " guo2\n" : " x1\n";
  }
  PinyinLookup lookup(WriteTable(folder, body));
  EXPECT_EQ(lookup.GetReadings(u'中'), (Readings{"zhong"}));
  EXPECT_EQ(lookup.ToPinyin(u"中国"), "zhongguo");
}

TEST(PinyinLookup, CharactersOutsideTheTableStandForTheirLowByte) {
  test::TempFolder folder("pinyin");
  PinyinLookup lookup(folder.File(u"missing.DAT"));
  EXPECT_FALSE(lookup.IsOpen());
  EXPECT_EQ(lookup.ToPinyin(u"Blog2024_x"), "Blog2024_x");
  EXPECT_EQ(lookup.GetReadings(u'（'), (Readings{std::string(1, '\x08')}));  // U+FF08
  EXPECT_EQ(lookup.GetReadings(u'中'), std::nullopt);
  EXPECT_EQ(lookup.ToPinyin(u"中a"), "a");
  // A file that appears later is read by the next lookup.
  std::ofstream(ToPath(folder.File(u"missing.DAT")), std::ios::binary) << "4E00 yi1\n";
  EXPECT_EQ(lookup.ToPinyin(u"一"), "yi");
}

TEST(PinyinLookup, LongLinesAreReadAsAFixedSizeBufferReadsThem) {
  test::TempFolder folder("pinyin");
  // 4E01's line is 70 bytes: its tail is a second record that takes U+4E02's place.
  const std::string longLine = "4E01 " + std::string(55, 'a') + " tail1\n";
  const std::u16string path = WriteTable(folder, "4E00 yi1\n" + longLine + "4E02 kao3\n");
  PinyinLookup lookup(path);
  test::LineScanPinyin scan(WideToUtf8(path));
  for (char16_t c = 0x4E00; c <= 0x4E03; ++c) EXPECT_EQ(lookup.GetReadings(c), scan.GetReadings(c)) << int(c);
  EXPECT_EQ(lookup.GetReadings(0x4E02), std::nullopt);
}

TEST(PinyinLookup, GeneratedTableAgreesWithTheLineScanEverywhere) {
  const std::u16string path = PinyinDataPath(AbsoluteFolder(Utf8ToWide(ZERRIN_PROGRAM_DIR)));
  if (!FileExists(path)) GTEST_SKIP() << "the program folder has no pinyin table (build with assets)";
  PinyinLookup lookup(path);
  test::LineScanPinyin scan(WideToUtf8(path));
  ASSERT_TRUE(lookup.IsOpen());
  ASSERT_TRUE(scan.ok());
  int withReadings = 0;
  for (char32_t cp = 0x4E00; cp <= 0x9FA5; ++cp) {
    const char16_t c = static_cast<char16_t>(cp);
    const auto expected = scan.GetReadings(c);
    ASSERT_EQ(lookup.GetReadings(c), expected) << std::hex << static_cast<unsigned>(cp);
    withReadings += expected && !expected->empty();
  }
  EXPECT_GT(withReadings, 20000);
  EXPECT_EQ(lookup.ToPinyin(u"中国"), "zhongguo");
  EXPECT_EQ(lookup.ToPinyin(u"诗词"), scan.ToPinyin(u"诗词"));
}

}  // namespace
}  // namespace zerrin
