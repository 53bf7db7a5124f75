/*
 * Tests the UTF-16 helpers: UTF-8 conversion both ways, decimal reading, printf-style formatting,
 * unit and substring search, and ASCII case folding. Each search result is compared with
 * std::u16string_view for every text length, match position and start, including starts past the
 * end.
 */
#include "platform/wide_string.h"

#include <gtest/gtest.h>

namespace zerrin {
namespace {

TEST(WideString, Utf8RoundTripIncludingSupplementaryPlanes) {
  const std::u16string text = u"藏书库 abc \U00020000\U0001F600";
  // U+20000 and U+1F600 each take a surrogate pair in UTF-16 and four bytes in UTF-8.
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
}

TEST(WideString, InvalidUtf8BecomesReplacementCharacters) {
  // 0xFF is never valid in UTF-8; it becomes one U+FFFD, and the following b is kept.
  EXPECT_EQ(Utf8ToWide("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToWide("\xE4\xB8"), u"\uFFFD");        // truncated sequence
  EXPECT_EQ(Utf8ToWide("\xC0\x80x"), u"\uFFFDx");       // overlong NUL
  EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), u"\uFFFD");     // encoded surrogate
}

TEST(WideString, DecimalConversionReadsSignAndLeadingDigits) {
  struct Case { std::u16string text; int value; } cases[] = {
      {u"", 0}, {u"abc", 0}, {u"42", 42}, {u"-1", -1}, {u"+7", 7}, {u"  12x3", 12},
      {u"2500", 2500}, {u"-", 0}, {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToInt(c.text), c.value) << WideToUtf8(c.text);
}

TEST(WideString, FormatsPrintfStyleTexts) {
  EXPECT_EQ(Format(u"%04d_", 7), u"0007_");
  EXPECT_EQ(Format(u"%s_%03d.xml", u"第一章", 12), u"第一章_012.xml");
  EXPECT_EQ(Format(u"%d", -5), u"-5");
  EXPECT_EQ(Format(u"%05d", -42), u"-0042");
  EXPECT_EQ(Format(u"%-4d|", 3), u"3   |");
  // Lowercase hex, padded with zeros to two digits: 16 gives "10".
  EXPECT_EQ(Format(u"%02x%02x%02x", 255, 0, 16), u"ff0010");
  EXPECT_EQ(Format(u"100%%"), u"100%");
  EXPECT_EQ(Format(u"[F%d]", 21), u"[F21]");
}

TEST(WideString, FindFirstOfAndFindTextAgreeWithTheStringViews) {
  // Every length, start and match position around the blocks of eight units the search compares,
  // for one to seven wanted units (the last through the general path).
  const std::u16string_view wanted = u"\n[第卷C\0○";
  for (std::size_t length = 0; length <= 34; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::u16string text(length, u'汉');
      if (at < length) text[at] = u'第';
      // A zero unit at the end makes the two-unit needle of 汉 and a zero findable, and checks that
      // the search does not stop at a zero unit.
      if (length > 2) text[length - 1] = u'\0';
      for (std::size_t count = 1; count <= wanted.size(); ++count) {
        const std::u16string_view units = wanted.substr(0, count);
        // Starts of length and length + 1 must give npos, as the string view does.
        for (std::size_t from = 0; from <= length + 1; ++from) {
          ASSERT_EQ(FindFirstOf(text, units, from), std::u16string_view(text).find_first_of(units, from))
              << length << " " << at << " " << count << " " << from;
        }
      }
      // Needles whose first and last units meet in many places, few or none, and longer than a block.
      const std::u16string_view needles[] = {u"第汉", u"第", u"汉第", u"", u"汉第汉", std::u16string_view(u"汉\0", 2),
                                             u"汉汉汉汉汉汉汉汉汉汉", u"汉汉汉汉汉汉汉汉汉第", u"第汉汉汉汉汉汉汉汉汉"};
      for (const std::u16string_view needle : needles) {
        for (std::size_t from = 0; from <= length + 1; ++from)
          ASSERT_EQ(FindText(text, needle, from), std::u16string_view(text).find(needle, from))
              << length << " " << from;
      }
    }
  }
}

TEST(WideString, NameOrderFoldsAsciiCaseOnly) {
  EXPECT_TRUE(NameLess(u"0001_a", u"0002_A"));
  EXPECT_TRUE(NameLess(u"abc", u"ABD"));
  // ABC and abc are equal after folding, so neither is less than the other.
  EXPECT_FALSE(NameLess(u"ABC", u"abc"));
  EXPECT_TRUE(NameLess(u"ab", u"abc"));
  // Only A to Z are folded; Ä and 中 stay as they are.
  EXPECT_EQ(AsciiLower(u"ÄBC中"), u"Äbc中");
}

}  // namespace
}  // namespace zerrin
