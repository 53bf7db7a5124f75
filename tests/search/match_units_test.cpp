// The word list and the four matchers, one row per behaviour.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/wide_string.h"
#include "search/match_units.h"
#include "search/word_list.h"

namespace zerrin {
namespace {

// One cut of a search text: the words it yields and how many of them must appear.
struct WordListCase {
  const char* name;
  const char16_t* text;
  SearchKind kind;
  std::vector<std::u16string> words;
  int required;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const WordListCase& c, std::ostream* os) { *os << c.name; }

class WordListTest : public ::testing::TestWithParam<WordListCase> {};

// MakeWordList splits the text according to the kind; the required count comes from a trailing
// number token.
TEST_P(WordListTest, Cuts) {
  const WordListCase& c = GetParam();
  const WordList list = MakeWordList(c.text, c.kind);
  EXPECT_EQ(list.words, c.words);
  EXPECT_EQ(list.required, c.required);
}

// Worked: "花,月,5" gives 花 and 月 with 5 capped to 2; "5" alone gives no word and 0 required; an
// empty text gives no word yet 1 required; 、 ends only the first word, so "a、b、c" gives a and b、c.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListTest,
    ::testing::Values(
        WordListCase{"IdeographicCommaOnlyEndsTheFirst", u"a、b、c", SearchKind::Paragraph, {u"a", u"b、c"}, 2},
        WordListCase{"CountOne", u"花,月,1", SearchKind::Paragraph, {u"花", u"月"}, 1},
        WordListCase{"CountCappedAtWords", u"花,月,5", SearchKind::Paragraph, {u"花", u"月"}, 2},
        WordListCase{"NoCountMeansAll", u"花，月", SearchKind::Paragraph, {u"花", u"月"}, 2},
        WordListCase{"DigitsInsideAWordAreAWord", u"花,5月", SearchKind::Paragraph, {u"花", u"5月"}, 2},
        WordListCase{"EmptyTokensDropped", u",,花,,", SearchKind::Paragraph, {u"花"}, 1},
        WordListCase{"OnlyACount", u"5", SearchKind::Paragraph, {}, 0},
        WordListCase{"WordKindTakesTheFirstToken", u"青山,绿水", SearchKind::Word, {u"青山"}, 1},
        WordListCase{"LeadingSeparatorSkipped", u"、青山、绿水", SearchKind::Sentence, {u"青山、绿水"}, 1},
        WordListCase{"Empty", u"", SearchKind::Word, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
  const char* name;
  SearchKind kind;
  std::u16string text;
  std::vector<std::u16string> units;
  std::vector<ResultSet::Entry> expected;  // in order of discovery
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// The cast matches the string constructor's size type.
std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<std::size_t>(n), c); }

class MatchUnitsTest : public ::testing::TestWithParam<MatchCase> {};

// Word and acrostic hits go to results.words, the other kinds to results.others; the set not
// chosen must stay empty, and entries are compared in order together with their tags.
TEST_P(MatchUnitsTest, Finds) {
  const MatchCase& c = GetParam();
  SearchResults results;
  MatchUnits(SearchQuery(c.text, c.kind), c.units, results);
  const bool words = c.kind == SearchKind::Word || c.kind == SearchKind::Acrostic;
  const ResultSet& found = words ? results.words : results.others;
  EXPECT_TRUE((words ? results.others : results.words).empty());
  // Sizes are checked first so the loop never indexes past the found entries.
  ASSERT_EQ(found.size(), static_cast<int>(c.expected.size()));
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(WideToUtf8(found.entries()[i].text), WideToUtf8(c.expected[i].text)) << i;
    EXPECT_EQ(found.entries()[i].tag, c.expected[i].tag) << i;
  }
}

// The occurrence lies 90 characters into the paragraph, beyond the word kind's left reach of 80,
// so only 80 of the 一 come back.
const std::u16string kFar = u"\n" + Repeat(u'一', 90) + u"青山。";
// One 青 then 100 一: the word kind keeps 青 plus 80, the acrostic kind 80 in all, 青 plus 79.
const std::u16string kLong = u"\n青" + Repeat(u'一', 100);

// Worked: in "远处，青山绿水间有人家。" the word run stops at ， and 。, giving 青山绿水间有人家; an acrostic tag is the
// index of the query character that starts the line, 1 for 风 in 春风; paragraph hits keep their
// leading newline.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchUnitsTest,
    ::testing::Values(
        MatchCase{"WordHanRunAroundTheOccurrence", SearchKind::Word, u"青山", {u"\n远处，青山绿水间有人家。"}, {{u"青山绿水间有人家", 0}}},
        MatchCase{"WordLeftReachIs80BeforeIt", SearchKind::Word, u"青山", {kFar}, {{Repeat(u'一', 80) + u"青山", 0}}},
        MatchCase{"WordRightReachIs80", SearchKind::Word, u"青", {kLong}, {{u"青" + Repeat(u'一', 80), 0}}},
        MatchCase{"WordGoesOnAfterTheRun", SearchKind::Word, u"青山", {u"\n青山青山，青山"}, {{u"青山青山", 0}, {u"青山", 0}}},
        MatchCase{"WordFoundTwiceKeptOnce", SearchKind::Word, u"青山", {u"\n青山。", u"\n，青山"}, {{u"青山", 0}}},
        MatchCase{"WordCaseSensitive", SearchKind::Word, u"Ab", {u"\nab AB"}, {}},
        MatchCase{"AcrosticLineStartsTheParagraph", SearchKind::Acrostic, u"春风", {u"\n春眠不觉晓，处处闻啼鸟。"}, {{u"春眠不觉晓", 0}}},
        MatchCase{"AcrosticNotAfterAHanCharacter", SearchKind::Acrostic, u"春风", {u"\n早春眠，风起云涌。"}, {{u"风起云涌", 1}}},
        MatchCase{"AcrosticNewerTagWins", SearchKind::Acrostic, u"春春", {u"\n春天，春天"}, {{u"春天", 1}}},
        MatchCase{"AcrosticLatinStartsNothing", SearchKind::Acrostic, u"a", {u"\na a"}, {}},
        MatchCase{"AcrosticRunReach80", SearchKind::Acrostic, u"青", {kLong}, {{u"青" + Repeat(u'一', 79), 0}}},
        MatchCase{"SentenceFromFirstNonHanToLast", SearchKind::Sentence, u"天气", {u"\n他说：今天天气很好，我们去爬山吧。"},
                  {{u"他说：今天天气很好，我们去爬山吧", 0}}},
        MatchCase{"SentenceTrimsDashes", SearchKind::Sentence, u"天气", {u"\n——天气好——"}, {{u"天气好", 0}}},
        MatchCase{"SentenceAllHanRight", SearchKind::Sentence, u"天气", {u"\n天气"}, {{u"天气", 0}}},
        MatchCase{"SentenceAtTheVeryEndEnds", SearchKind::Sentence, u"b", {u"\nab"}, {{u"ab", 0}}},
        // The right window's only non-Han character is its first: the window is taken whole.
        MatchCase{"SentenceLeftWindowIs51", SearchKind::Sentence, u"好", {u"\n" + Repeat(u'一', 60) + u"好。"},
                  {{Repeat(u'一', 50) + u"好。", 0}}},
        MatchCase{"ParagraphOneOfTwo", SearchKind::Paragraph, u"花,月,1", {u"\n月下独酌", u"\n无"}, {{u"\n月下独酌", 0}}},
        MatchCase{"ParagraphBothNeeded", SearchKind::Paragraph, u"花,月", {u"\n月下独酌", u"\n花间一壶酒，举杯邀明月"},
                  {{u"\n花间一壶酒，举杯邀明月", 0}}},
        MatchCase{"ParagraphCountCapped", SearchKind::Paragraph, u"花,月,5", {u"\n月下独酌", u"\n花间一壶酒，举杯邀明月"},
                  {{u"\n花间一壶酒，举杯邀明月", 0}}},
        MatchCase{"ParagraphIdeographicCommaWord", SearchKind::Paragraph, u"a、b、c", {u"\na b c", u"\nxa b、c"}, {{u"\nxa b、c", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerrin
