#include "platform/code_page.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zerrin
