/*
 * Tests the run grammar of block text. ParseRunText reads text into MarkedChar items, giving the
 * characters inside an F-run or T-run that run's mark and adding a final carriage return when the
 * text has none; WriteRunText writes marked characters back, escaping tag-like literal text so
 * that parsing the result gives the same characters and marks; EscapeUnmarkedText stores plain
 * text so that every reader sees it literally. Fixed cases, hand-built texts and 3000 random texts
 * are compared through the compact Describe notation.
 */
#include "document/run_text.h"

#include <gtest/gtest.h>

#include <random>

#include "document/conversions.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Compact notation: each character as "c" or "c/f,t" for marked ones.
std::string Describe(const std::vector<MarkedChar>& chars) {
  std::string out;
  for (const MarkedChar& c : chars) {
    if (!out.empty()) out += ' ';
    // A carriage return shows as "CR", a pair as its one UTF-8 character, and marks only when one
    // is nonzero.
    if (c.ch == u'\r') {
      out += "CR";
    } else {
      std::u16string u(1, c.ch);
      if (c.low) u += c.low;
      out += WideToUtf8(u);
    }
    if (c.fMark || c.tMark) out += "/" + std::to_string(c.fMark) + "," + std::to_string(c.tMark);
  }
  return out;
}

// chars holds the expected result in Describe's notation.
struct GrammarCase {
  const char* name;
  std::u16string text;
  const char* chars;
};

// Tags inside an F-run are plain text there; non-digits count as 0; marks add up in 16 bits, so
// 70000 becomes 70000 - 65536 = 4464 and 65535 reads as -1; a T-run with mark 0 leaves its
// contents unmarked.
TEST(RunGrammar, ReadsBlockText) {
  const GrammarCase cases[] = {
      {"T-run", u"[T3]ab[/T]c", "a/0,3 b/0,3 c CR"},
      {"F-run", u"[F12]x[/F]", "x/12,0 CR"},
      {"runs do not nest", u"[F1][T2]ab[/T]cd[/F]", "[/1,0 T/1,0 2/1,0 ]/1,0 a/1,0 b/1,0 c d [ / F ] CR"},
      {"plain", u"abc", "a b c CR"},
      {"empty", u"", "CR"},
      {"inner carriage return: none appended", u"a\rb", "a CR b"},
      {"run to the end", u"[T3]ab", "a/0,3 b/0,3 CR"},
      {"tag without bracket", u"[T", "CR"},
      {"non-digits count as 0", u"[Tx5]q[/T]", "q/0,5"},
      {"16-bit accumulation", u"[T70000]q[/T][T65535]r[/T]", "q/0,4464 r/0,-1 CR"},
      {"other bracket inside a run", u"[T3]a[b[/T]", "a/0,3 [/0,3 b/0,3 CR"},
      {"closing tag cut short", u"[T3]a[/", "a/0,3 CR"},
      {"closing tag at top level is text", u"a[/T]b", "a [ / T ] b CR"},
      {"mark 0 run", u"[T0][T3][/T]", "[ T 3 ] CR"},
      {"both marks", u"[F1T2]ab[/F]c", "a/1,2 b/1,2 c CR"},
      {"both-marks form needs digits", u"[F1Tx]a[/F]", "a/100,0 CR"},
      {"surrogate pair", u"\U00020000[T4]\U0001F600[/T]", "\xF0\xA0\x80\x80 \xF0\x9F\x98\x80/0,4 CR"},
  };
  for (const auto& c : cases) {
    std::string got = Describe(ParseRunText(c.text));
    // Cases whose expected string has no "CR" are compared without the trailing " CR", so they
    // state only the leading characters.
    if (std::string(c.chars).find("CR") == std::string::npos) got = got.substr(0, got.rfind(" CR"));
    EXPECT_EQ(got, c.chars) << c.name;
  }
}

TEST(RunGrammar, LoneSurrogatesStandAlone) {
  // A lone low and a lone high surrogate each become their own item, the high one keeping low 0;
  // the added CR makes four items.
  const auto chars = ParseRunText(std::u16string{0xDC00, 0xD800, u'a'});
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].ch, 0xDC00);
  EXPECT_EQ(chars[1].ch, 0xD800);
  EXPECT_EQ(chars[1].low, 0);
  EXPECT_EQ(chars[2].ch, u'a');
}

// Every code unit gets the same two marks and no low half.
std::vector<MarkedChar> Chars(std::u16string_view text, std::int16_t f = 0, std::int16_t t = 0) {
  std::vector<MarkedChar> out;
  for (char16_t c : text) out.push_back(MarkedChar{c, 0, f, t});
  return out;
}

std::vector<MarkedChar> Join(std::initializer_list<std::vector<MarkedChar>> parts) {
  std::vector<MarkedChar> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct WriteCase {
  const char* name;
  std::vector<MarkedChar> chars;
  std::u16string written;
};

// A final unmarked CR is left out; neighbours with equal marks form one run, and both marks open
// with F and T together and close with [/F]; a tag-like '[' outside a run is written as
// "[T0][[/T]", inside a run a '[' before '/' ends the run; NUL units are dropped and a mark of -1
// is written as 65535.
TEST(RunWriter, WritesTheGrammarAndEscapes) {
  const WriteCase cases[] = {
      {"final carriage return left out", Chars(u"ab\r"), u"ab"},
      {"T-run", Join({Chars(u"a"), Chars(u"bc", 0, 3), Chars(u"\r")}), u"a[T3]bc[/T]"},
      {"both marks", Join({Chars(u"ab", 1, 2), Chars(u"c", 1), Chars(u"\r")}), u"[F1T2]ab[/F][F1]c[/F]"},
      {"literal tags outside runs", Chars(u"[T3] [F1] [/T]\r"), u"[T0][[/T]T3] [T0][[/T]F1] [/T]"},
      {"closing tag inside a run", Join({Chars(u"a[/b", 0, 5), Chars(u"\r")}), u"[T5]a[[/T][T5]/b[/T]"},
      {"marked carriage return stays", Join({Chars(u"a"), Chars(u"\r", 7)}), u"a[F7]\r[/F]"},
      {"inner carriage return keeps the last", Chars(u"a\rb\r"), u"a\rb\r"},
      {"nul dropped", Chars(std::u16string(u"a\0[\0T\r", 6)), u"a[T0][[/T]T"},
      {"negative mark as unsigned", Join({Chars(u"x", 0, -1), Chars(u"\r")}), u"[T65535]x[/T]"},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToUtf8(WriteRunText(c.chars)), WideToUtf8(c.written)) << c.name;
}

// Forty runs alternating mark and none, bracket-heavy texts, tabs, large marks, a marked final CR
// and marked surrogate pairs must all read back as written.
TEST(RunWriter, EditorTextRoundTrips) {
  std::vector<MarkedChar> manyRuns;
  for (int i = 0; i < 40; ++i) {
    const auto part = Chars(u"字", static_cast<std::int16_t>(i % 2 ? i : 0));
    manyRuns.insert(manyRuns.end(), part.begin(), part.end());
  }
  manyRuns.push_back(MarkedChar{u'\r', 0, 0, 0});
  const std::vector<MarkedChar> cases[] = {
      manyRuns,
      Join({Chars(u"[Footnote 1: see [T3] and [F2] or [/x]]"), Chars(u"\r")}),
      Join({Chars(u"[Transcriber's note]", 3), Chars(u"[T", 0, 2), Chars(u"[/", 4, 9), Chars(u"[", 1), Chars(u"/T]\r")}),
      Join({Chars(u"\t"), Chars(u"x", 21, 300), Chars(u"\t\r")}),
      Join({Chars(u"["), Chars(u"T", 5), Chars(u"[F]"), Chars(u"\r", 0, 2)}),
      {MarkedChar{0xD840, 0xDC00, 3, 4}, MarkedChar{0xD83D, 0xDE00, 0, 0}, MarkedChar{u'\r', 0, 0, 0}},
  };
  for (const auto& chars : cases) {
    const std::u16string text = WriteRunText(chars);
    EXPECT_EQ(Describe(ParseRunText(text)), Describe(chars)) << WideToUtf8(text);
  }
}

TEST(RunWriter, RandomTextsRoundTrip) {
  // Texts from an alphabet rich in markup characters, with random marks (both at once too).
  std::mt19937 rng(7);
  const std::u16string alphabet = u"[]/TF0123\ra\t字";
  for (int round = 0; round < 3000; ++round) {
    std::vector<MarkedChar> chars;
    const int n = static_cast<int>(rng() % 24);
    for (int i = 0; i < n; ++i) {
      MarkedChar c{alphabet[rng() % alphabet.size()], 0, 0, 0};
      if (rng() % 3 == 0) c.fMark = static_cast<std::int16_t>(rng() % 4);
      if (rng() % 3 == 0) c.tMark = static_cast<std::int16_t>(rng() % 4);
      chars.push_back(c);
    }
    chars.push_back(MarkedChar{u'\r', 0, 0, 0});
    const std::u16string text = WriteRunText(chars);
    ASSERT_EQ(Describe(ParseRunText(text)), Describe(chars)) << WideToUtf8(text);
  }
}

// Each stored text must read with every mark 0 and, without its carriage returns, equal the input,
// both here and through BlockPlainText.
TEST(RunWriter, UnmarkedTextReadsAsItselfEverywhere) {
  const std::u16string texts[] = {u"[Footnote 1: …]", u"[Transcriber's note]", u"pasted [T3] here", u"a [/T] b",
                                  u"[F", u"[[T", u"abc\r"};
  for (const auto& t : texts) {
    const std::u16string stored = EscapeUnmarkedText(t);
    // This reader, and the publishing and search conversions, all see the literal text.
    std::u16string read;
    for (const MarkedChar& c : ParseRunText(stored)) {
      EXPECT_EQ(c.fMark, 0);
      EXPECT_EQ(c.tMark, 0);
      if (c.ch != u'\r') read += c.ch;
    }
    std::u16string expected = t;
    std::erase(expected, u'\r');
    EXPECT_EQ(read, expected) << WideToUtf8(t);
    EXPECT_EQ(BlockPlainText(stored), expected) << WideToUtf8(t);
  }
}

}  // namespace
}  // namespace zerrin
