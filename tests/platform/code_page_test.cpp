#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/sliced_decode.h"

namespace zerrin {
namespace {

TEST(CodePage, GbkTextKeepsItsBytes) {
  // "中文" in GBK is D6 D0 CE C4; GB18030 must give the same bytes both ways.
  const std::string gbk = "\xD6\xD0\xCE\xC4";
  EXPECT_EQ(DecodeText(gbk, CodePage::Ansi), u"中文");
  EXPECT_EQ(EncodeText(u"中文", CodePage::Ansi), gbk);
}

TEST(CodePage, CharactersOutsideGbkSurviveTheAnsiPage) {
  const std::u16string text = u"x\U00020000y\U0001F600z€";
  bool lossy = true;
  const std::string bytes = EncodeText(text, CodePage::Ansi, &lossy);
  EXPECT_FALSE(lossy);
  EXPECT_EQ(DecodeText(bytes, CodePage::Ansi), text);
}

TEST(CodePage, InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  EXPECT_EQ(DecodeText("a\x81\x20" "b", CodePage::Ansi), u"a\uFFFD b");
  EXPECT_EQ(DecodeText("\xD6", CodePage::Ansi), u"\uFFFD");  // truncated at the end
  EXPECT_EQ(DecodeText("ok\xFF", CodePage::Utf8), u"ok\uFFFD");
}

TEST(CodePage, Utf16BothOrdersAndOddLength) {
  const std::u16string text = u"A中\U0001F600";
  for (CodePage page : {CodePage::Utf16LE, CodePage::Utf16BE}) {
    const std::string bytes = EncodeText(text, page);
    EXPECT_EQ(DecodeText(bytes, page), text);
    EXPECT_EQ(DecodeText(bytes + "x", page), text);  // the odd last byte is dropped
  }
  EXPECT_EQ(EncodeText(u"A", CodePage::Utf16BE), std::string("\0A", 2));
}

TEST(CodePage, LoneSurrogateEncodesAsQuestionMark) {
  bool lossy = false;
  EXPECT_EQ(EncodeText(std::u16string(1, char16_t(0xD800)) + u"a", CodePage::Ansi, &lossy), "?a");
  EXPECT_TRUE(lossy);
}

TEST(CodePage, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD"));
  EXPECT_FALSE(IsValidUtf8("\xD6\xD0\xCE\xC4"));
  EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));
}

TEST(CodePage, LoneSurrogatesAreReplacedAndPairsKept) {
  std::u16string text = u"a\U0001F600";
  text += char16_t(0xDC00);
  text += u"b";
  text += char16_t(0xD800);
  EXPECT_TRUE(ReplaceLoneSurrogates(text, u'?'));
  EXPECT_EQ(text, u"a\U0001F600?b?");
  EXPECT_FALSE(ReplaceLoneSurrogates(text, u'?'));
}

TEST(SlicedDecode, CutsNeverSplitACharacter) {
  // Each row: bytes, the range searched and the cut expected.
  const std::string han = "\xE6\xB1\x89";  // 汉 in UTF-8
  const std::string gbHan = "\xBA\xBA";      // 汉 in GB18030
  const std::string gbFour = "\x95\x32\x82\x36";  // U+20000 in GB18030
  struct Row {
    const char* name;
    std::string bytes;
    std::size_t pos, want, cut;
    CodePage page;
  } rows[] = {
      {"utf-8 at a lead byte", "ab" + han + han, 0, 5, 5, CodePage::Utf8},
      {"utf-8 inside a character", "ab" + han + han, 0, 4, 2, CodePage::Utf8},
      {"utf-8 after its last continuation", "ab" + han + han, 0, 3, 2, CodePage::Utf8},
      {"gb after a line break", "\n" + gbHan + gbHan + gbHan, 0, 4, 1, CodePage::Ansi},
      {"gb by the grammar", gbHan + gbHan + gbHan + gbHan, 0, 5, 4, CodePage::Ansi},
      {"gb four-byte codes", gbFour + gbFour + gbFour, 0, 6, 4, CodePage::Ansi},
      {"utf-16 on an even byte", "a\0b\0c\0d\0", 0, 5, 4, CodePage::Utf16LE},
  };
  for (const Row& r : rows) EXPECT_EQ(SliceCut(r.bytes, r.pos, r.want, r.page), r.cut) << r.name;
}

TEST(SlicedDecode, DamagedTextGivesWhatAWholeDecodeGives) {
  // Random bytes break the unit count the buffer is sized by, and they cross slice boundaries.
  std::mt19937 random(11);
  std::string bytes(3'000'000, '\0');
  for (char& b : bytes) b = static_cast<char>(0x81 + random() % 0x7E);
  for (std::size_t i = 0; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(random());
  for (CodePage page : {CodePage::Ansi, CodePage::Utf8}) {
    EXPECT_TRUE(DecodeWholeText(bytes, page) == DecodeText(bytes, page)) << static_cast<int>(page);
  }
  EXPECT_EQ(DecodeWholeText(std::string("\x00\xD8" "A\0", 4), CodePage::Utf16LE), u"\uFFFDA");
}

}  // namespace
}  // namespace zerrin
