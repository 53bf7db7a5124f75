#include "document/scramble.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/code_page.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::string Ascii(const std::u16string& s) { return WideToUtf8(s); }

TEST(Scramble, EmptyTextAndEmptyStore) {
  std::u16string stored = u"untouched";
  EXPECT_EQ(ScrambleText(u"", stored), 0);
  EXPECT_EQ(stored, u"");
  std::u16string text = u"x";
  EXPECT_EQ(UnscrambleText(u"", text), 0);
  EXPECT_EQ(text, u"");
}

TEST(Scramble, ShortInputsPadToFourSymbols) {
  struct Case {
    const char* text;
    const char* pad;
  } cases[] = {{"a", "=="}, {"ab", "="}, {"abc", ""}, {"中", "="}};  // 中 is two GB bytes
  for (const auto& c : cases) {
    std::u16string stored;
    ASSERT_EQ(ScrambleText(W(c.text), stored), 4) << c.text;
    const std::string s = Ascii(stored);
    const std::string pad = c.pad;
    EXPECT_EQ(s.substr(4 - pad.size()), pad) << c.text;
    EXPECT_EQ(s.substr(0, 4 - pad.size()).find('='), std::string::npos) << c.text;
    std::u16string back;
    EXPECT_GT(UnscrambleText(stored, back), 0);
    EXPECT_EQ(back, W(c.text));
  }
}

TEST(Scramble, AlphabetIsAFixedPermutationOfBase64) {
  // The group "AA" + (0x40 + v) ends in the symbol for the 6-bit value v.
  std::u16string text;
  for (int v = 0; v < 64; ++v) text += std::u16string(u"AA") + static_cast<char16_t>(0x40 + v);
  std::u16string stored;
  ASSERT_EQ(ScrambleText(text, stored), 256);
  std::set<char16_t> symbols;
  for (int v = 0; v < 64; ++v) symbols.insert(stored[static_cast<std::size_t>(4 * v + 3)]);
  EXPECT_EQ(symbols.size(), 64u);
  for (char16_t c : symbols) {
    EXPECT_NE(std::u16string_view(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").find(c),
              std::u16string_view::npos);
  }
  EXPECT_NE(stored.substr(0, 4), u"QUFB");  // not the standard order
  // The order is frozen: every stored chapter depends on it.
  ScrambleText(u"<Page/>", stored);
  EXPECT_EQ(Ascii(stored), "yRCQ4IJtys==");
}

TEST(Scramble, GbkTextKeepsItsCodePage936Bytes) {
  // 山高水长 in code page 936 is B9 BD B8 DF CB AE B3 A4; GB18030 keeps those bytes.
  const std::string cp936 = "\xC9\xBD\xB8\xDF\xCB\xAE\xB3\xA4";
  const std::u16string text = W("山高水长");
  EXPECT_EQ(EncodeText(text, CodePage::Ansi), cp936);
  std::u16string stored, fromBytes;
  ScrambleText(text, stored);
  ScrambleText(DecodeText(cp936, CodePage::Ansi), fromBytes);
  EXPECT_EQ(stored, fromBytes);
}

TEST(Scramble, RoundTripsCharactersOutsideGbk) {
  const std::u16string text = W("A\xF0\xA0\x80\x80 \xF0\x9F\x98\x80 \xE2\x82\xAC 山");  // U+20000, U+1F600, €
  std::u16string stored, back;
  ASSERT_GT(ScrambleText(text, stored), 0);
  EXPECT_GT(UnscrambleText(stored, back), 0);
  EXPECT_EQ(back, text);
}

// Every character of the BMP scrambles to the bytes the code-page conversion gives it, whether
// the text goes through the conversion whole (it holds a surrogate pair) or character by
// character; the stored file is the scrambled text as UTF-16LE. (A few code points do not come
// back from GB18030 as themselves, so the whole range is compared as bytes, not round-tripped.)
TEST(Scramble, EveryBmpCharacterKeepsItsAnsiBytes) {
  std::u16string all;
  for (char32_t c = 1; c < 0x10000; ++c)
    if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<char16_t>(c));
  std::u16string byCharacter, whole;
  ASSERT_GT(ScrambleText(all, byCharacter), 0);
  ASSERT_GT(ScrambleText(all + u"\U00020000", whole), 0);
  // The symbols of the shared bytes agree; only the last group can differ.
  ASSERT_GT(byCharacter.size(), 4u);
  EXPECT_EQ(byCharacter.substr(0, byCharacter.size() - 4), whole.substr(0, byCharacter.size() - 4));

  std::string file;
  ASSERT_TRUE(ScrambleToFileBytes(all, file));
  EXPECT_EQ(file, EncodeText(byCharacter, CodePage::Utf16LE));
}

TEST(Unscramble, DamageAndTrailingJunk) {
  std::u16string good;
  ScrambleText(u"abcdef", good);  // 8 symbols, no pad
  struct Case {
    const char* name;
    std::u16string stored;
    int result;
    std::u16string text;
  } cases[] = {
      {"line break after the last group is ignored", good + u"\r\n", 6, u"abcdef"},
      {"group cut short", good.substr(0, 6), -1, u"abc"},
      {"symbol after a pad", good.substr(0, 4) + u"a=b" + good.substr(7, 1), -1, u"abc"},
      {"three pads", good.substr(0, 4) + u"a===", -1, u"abc"},
      {"foreign character inside a group", good.substr(0, 4) + u"ab!c", -1, u"abc"},
      {"foreign character between groups ends the text", good.substr(0, 4) + u"!" + good.substr(4), 3, u"abc"},
      // U+0170 ends in the byte of the symbol "p": only whole code units are symbols.
      {"wide character between groups ends the text", good.substr(0, 4) + u"\u0170" + good.substr(5), 3, u"abc"},
      {"wide character inside a group", good.substr(0, 5) + u"\u0170" + good.substr(6), -1, u"abc"},
  };
  for (const auto& c : cases) {
    std::u16string text = u"stale";
    EXPECT_EQ(UnscrambleText(c.stored, text), c.result) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    // Read in place from a file's bytes, with or without an odd byte after the last unit, and
    // into a buffer still holding a longer text: the same result.
    const std::string bytes = EncodeText(c.stored, CodePage::Utf16LE);
    for (const std::string& file : {bytes, bytes + "\x41"}) {
      std::u16string fromFile(500, u'x');
      EXPECT_EQ(UnscrambleFileBytes(file, fromFile), c.result) << c.name;
      EXPECT_EQ(fromFile, c.text) << c.name;
    }
  }
}

TEST(Scramble, AChapterAfterALongerOneHoldsOnlyItsOwnText) {
  std::string longer, shorter;
  ASSERT_TRUE(ScrambleToFileBytes(std::u16string(5000, u'汉'), longer));
  ASSERT_TRUE(ScrambleToFileBytes(u"中文", shorter));
  std::u16string back;
  UnscrambleFileBytes(shorter, back);
  EXPECT_EQ(back, u"中文");
}

TEST(Scramble, TextEndsAtNul) {
  std::u16string stored, back;
  ScrambleText(std::u16string(u"ab\0cd", 5), stored);
  UnscrambleText(stored, back);
  EXPECT_EQ(back, u"ab");
}

}  // namespace
}  // namespace zerrin
