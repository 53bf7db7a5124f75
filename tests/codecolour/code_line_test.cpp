// One code line as HTML: the scanner's tokens, the classification of words with empty and with
// filled word tables, and the exact span texts of both style modes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecolour/code_line.h"
#include "codecolour/code_scanner.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Class-mode spans, as the expected texts spell them.
std::u16string S(std::u16string_view cls, std::u16string_view text) {
  // In class mode, the converter writes a newline between "<span" and "class", and this helper
  // copies that exactly.
  return u"<span\nclass=\"" + std::u16string(cls) + u"\">" + std::u16string(text) + u"</span>";
}

// `name` becomes the test name and is what PrintTo prints. `nbsp` chooses whether leading spaces
// and some blanks become &#160;.
struct LineCase {
  const char* name;
  std::u16string line;
  bool nbsp;
  std::u16string html;
};

// Without this, gtest would print the parameter as raw bytes on failure.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class EmptyTablesLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EmptyTablesLine, ConvertsInClassMode) {
  const LineCase& c = GetParam();
  CodeWordTables words;
  // The outputs are compared as UTF-8 so that a failure message is readable. With empty tables no
  // word gets a class, and nothing is learned into the self-function table.
  EXPECT_EQ(WideToUtf8(ConvertCodeLine(c.line, c.nbsp, ColourSettings{}, words)), WideToUtf8(c.html));
  EXPECT_EQ(words.Size(CodeWordTables::kSelfFunc), 0u);
}

// These cases pin down the scanner. Carriage returns and control characters are dropped, and <, >
// and & are escaped. A bracket or operator gets a span only when it starts its own run, so "+("
// stays plain. "12ab" and "0x1F" are not numbers, and "1.5" splits at the dot. Spaces become
// &#160; only in nbsp mode: leading ones, a trailing one, and a single blank ending a run, while
// double blanks inside a run stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Scanner, EmptyTablesLine,
    ::testing::Values(
        LineCase{"include", u"#include <stdio.h>\r", true, S(u"includePre", u"#include &lt;stdio.h&gt;")},
        LineCase{"hash_inside_a_run_is_no_include", u"x; # a<b\r", false, u"x; # a&lt;b"},
        LineCase{"assignment", u"a=(b);", true,
                 u"a" + S(u"operator_D", u"=") + S(u"operator_X", u"(") + u"b" + S(u"operator_X", u")") + u";"},
        LineCase{"bracket_inside_other_run", u"x+(y)", true, u"x+(y" + S(u"operator_X", u")")},
        LineCase{"braces", u"{ }", true, S(u"operator_D", u"{") + u"&#160;" + S(u"operator_D", u"}")},
        LineCase{"number", u"123", true, S(u"Digit", u"123")},
        LineCase{"not_a_number", u"12ab", true, u"12ab"},
        LineCase{"hex_is_not_a_number", u"0x1F", true, u"0x1F"},
        LineCase{"decimal_point", u"1.5", true, S(u"Digit", u"1") + u"." + S(u"Digit", u"5")},
        LineCase{"angle_brackets", u"a<b>c", true, u"a&lt;b&gt;c"},
        LineCase{"no_key_words_without_tables", u"int main(", true, u"int&#160;main" + S(u"operator_X", u"(")},
        LineCase{"leading_spaces_for_the_browser", u"    x\r", true, u"&#160;&#160;&#160;&#160;x"},
        LineCase{"leading_spaces_elsewhere", u"    x\r", false, u"    x"},
        LineCase{"spaces_inside_a_run_stay", u"a;  b", true, u"a;  b"},
        LineCase{"tab_and_trailing_blanks", u"\tx \r", true, u"\tx&#160;"},
        LineCase{"ampersands", u"a & b && c", true, u"a&#160;&amp; b&#160;&amp;&amp; c"},
        LineCase{"entity_in_code_stays_visible", u"s = \"&lt;\";", true,
                 u"s&#160;" + S(u"operator_D", u"=") + u"&#160;\"&amp;" + u"lt;\";"},
        LineCase{"control_character_dropped", u"a\u000c;\u0001b", true, u"a;b"},
        LineCase{"chinese_comment", u"x; // 注释", true, u"x; // 注释"},
        LineCase{"empty", u"", true, u""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

class FilledTablesLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FilledTablesLine, ConvertsInClassMode) {
  const LineCase& c = GetParam();
  // Standard() fills every table except the self-function one.
  CodeWordTables words = CodeWordTables::Standard();
  EXPECT_EQ(WideToUtf8(ConvertCodeLine(c.line, c.nbsp, ColourSettings{}, words)), WideToUtf8(c.html));
}

INSTANTIATE_TEST_SUITE_P(
    Words, FilledTablesLine,
    ::testing::Values(
        LineCase{"key_word_and_number", u"int x=1;", false,
                 S(u"key", u"int") + u" x" + S(u"operator_D", u"=") + S(u"Digit", u"1") + u";"},
        LineCase{"condition_and_bool", u"if(true) return 0;", false,
                 S(u"condition", u"if") + S(u"operator_X", u"(") + S(u"bool", u"true") + S(u"operator_X", u")") +
                     u" " + S(u"condition", u"return") + u" " + S(u"Digit", u"0") + u";"},
        LineCase{"system_function_and_variable", u"printf(\"%d\", n);", false,
                 S(u"sysFunc", u"printf") + S(u"operator_X", u"(") + u"\"%d\", " + S(u"var", u"n") +
                     S(u"operator_X", u")") + u";"},
        // A call after a key word in the same line: a known function stays one.
        LineCase{"system_function_called_after_a_key_word", u"int r=printf(", false,
                 S(u"key", u"int") + u" r" + S(u"operator_D", u"=") + S(u"sysFunc", u"printf") + S(u"operator_X", u"(")},
        // The classification order: after a key word, a word before "(" is taken as a call
        // even when it is a condition word.
        LineCase{"call_flag_outranks_the_tables", u"int a; if(a)", false,
                 S(u"key", u"int") + u" a; " + S(u"selfFuc", u"if") + S(u"operator_X", u"(") + u"a" + S(u"operator_X", u")")},
        LineCase{"words_are_case_sensitive", u"Int IF", false, u"Int IF"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The same tables are passed to every call, so the calls in this test depend on their order: a
// word learned in one line is coloured in every later line.
TEST(OwnFunctions, AreLearnedFromACallAfterAKeyWordAndColouredFromThenOn) {
  CodeWordTables words = CodeWordTables::Standard();
  const ColourSettings colours;
  // Not yet known, and without the call flag nothing is learned.
  EXPECT_EQ(ConvertCodeLine(u"y=add(1);", false, colours, words),
            u"y" + S(u"operator_D", u"=") + u"add" + S(u"operator_X", u"(") + S(u"Digit", u"1") + S(u"operator_X", u")") + u";");
  EXPECT_FALSE(words.Holds(CodeWordTables::kSelfFunc, u"add"));
  // "int add(" sets the flag with int, then add( is a call of an own function; so is the
  // nested twice( after it (the flag stays set).
  EXPECT_EQ(ConvertCodeLine(u"int add(twice(a))", false, colours, words),
            S(u"key", u"int") + u" " + S(u"selfFuc", u"add") + S(u"operator_X", u"(") + S(u"selfFuc", u"twice") +
                S(u"operator_X", u"(") + u"a" + S(u"operator_X", u")") + S(u"operator_X", u")"));
  EXPECT_TRUE(words.Holds(CodeWordTables::kSelfFunc, u"add"));
  // Known from now on, on any line and without a call.
  EXPECT_EQ(ConvertCodeLine(u"f=add;", false, colours, words), u"f" + S(u"operator_D", u"=") + S(u"selfFuc", u"add") + u";");
  // The flag belongs to one line: the next line starts without it.
  EXPECT_EQ(ConvertCodeLine(u"g(1)", false, colours, words),
            u"g" + S(u"operator_X", u"(") + S(u"Digit", u"1") + S(u"operator_X", u")"));
  EXPECT_FALSE(words.Holds(CodeWordTables::kSelfFunc, u"g"));
}

TEST(StandardWords, FollowTheClassificationOrder) {
  const CodeWordTables words = CodeWordTables::Standard();
  // Each table is reached: a word found earlier in the order would hide a later table.
  struct Row {
    const char16_t* word;
    CodeClass cls;
  };
  for (const Row& row : {Row{u"false", CodeClass::Bool}, Row{u"while", CodeClass::Condition}, Row{u"char", CodeClass::Key},
                         Row{u"malloc", CodeClass::SysFunc}, Row{u"argc", CodeClass::Var}, Row{u"main", CodeClass::Plain},
                         Row{u"42", CodeClass::Digit}}) {
    // Classify can add to the self-function table, so each row works on its own copy. The
    // following ';' and the cleared flag keep every row out of the call case.
    CodeWordTables copy = words;
    bool flag = false;
    EXPECT_EQ(copy.Classify(row.word, u';', flag), row.cls) << WideToUtf8(row.word);
  }
  // All five fixed tables have entries; the self-function table starts empty and fills only by
  // learning.
  for (auto table : {CodeWordTables::kBool, CodeWordTables::kCondition, CodeWordTables::kKey, CodeWordTables::kSysFunc,
                     CodeWordTables::kVar}) {
    EXPECT_GT(words.Size(table), 0u);
  }
  EXPECT_EQ(words.Size(CodeWordTables::kSelfFunc), 0u);
}

// Every class's opening tag in both modes, with a colour of its own for each setting.
TEST(SpanTexts, BothModesSpellTheClassAndItsColour) {
  ColourSettings colours;
  // Colours are stored as 0x00BBGGRR, and the span writes them as #RRGGBB. So 0x00030201 comes out
  // as #010203, and 0x00ab12cd as #cd12ab.
  colours.Fun = 0x00030201;
  colours.DFun = 0x00060504;
  colours.TRUE = 0x00090807;
  colours.Control = 0x000c0b0a;
  colours.Int = 0x000f0e0d;
  colours.Var = 0x00121110;
  colours.Digit = 0x00151413;
  colours.CText = 0x00ffff00;  // red 0, green 255, blue 255
  colours.Dakuohao = 0x001b1a19;
  colours.Xiaokuohao = 0x00ab12cd;
  struct Row {
    CodeClass cls;
    const char16_t* className;
    const char16_t* inlineStyle;
  };
  const Row rows[] = {
      {CodeClass::SysFuncCall, u"sysFunc", u"color:#010203;font-style:italic;font-weight:bold;"},
      {CodeClass::SysFunc, u"sysFunc", u"color:#010203;font-weight:bold;font-style:italic;"},
      {CodeClass::SelfFunc, u"selfFuc", u"color:#040506;font-weight:bold;"},
      {CodeClass::Bool, u"bool", u"color:#070809;font-weight:bold;"},
      {CodeClass::Condition, u"condition", u"color:#0a0b0c;font-weight:bold;"},
      {CodeClass::Key, u"key", u"color:#0d0e0f;font-weight:bold;"},
      {CodeClass::Var, u"var", u"color:#101112;font-style:italic;"},
      {CodeClass::Digit, u"Digit", u"color:#131415;font-weight:bold;"},
      {CodeClass::Include, u"includePre", u"color:#00ffff;font-weight:bold;"},
      {CodeClass::OperatorD, u"operator_D", u"color:#191a1b;font-weight:bold;"},
      {CodeClass::OperatorX, u"operator_X", u"color:#cd12ab;font-weight:bold;"},
  };
  for (const Row& row : rows) {
    // Mode 0 writes class attributes and mode 3 writes inline styles. These are the only two modes
    // tested here.
    colours.CodePubMode = 0;
    EXPECT_EQ(WideToUtf8(CodeSpanOpen(row.cls, colours)), WideToUtf8(u"<span\nclass=\"" + std::u16string(row.className) + u"\">"));
    colours.CodePubMode = 3;
    EXPECT_EQ(WideToUtf8(CodeSpanOpen(row.cls, colours)), WideToUtf8(u"<span\nstyle=\"" + std::u16string(row.inlineStyle) + u"\">"));
  }
}

TEST(InlineMode, WholeLine) {
  ColourSettings colours;
  colours.CodePubMode = 3;
  colours.Int = 0x00332211;
  colours.Digit = 0x00000080;
  CodeWordTables words = CodeWordTables::Standard();
  // Int 0x00332211 comes out as #112233, and Digit 0x00000080 as #800000. The two leading spaces
  // become &#160;, the carriage return is dropped, and "long" is found in the key table.
  EXPECT_EQ(WideToUtf8(ConvertCodeLine(u"  long 7\r", true, colours, words)),
            "&#160;&#160;<span\nstyle=\"color:#112233;font-weight:bold;\">long</span>&#160;"
            "<span\nstyle=\"color:#800000;font-weight:bold;\">7</span>");
}

TEST(Scanner, TokensKeepTheirLeadAndDropCarriageReturns) {
  CodeWordTables words;
  // Each token holds its leading blanks, its class and its text. Carriage returns vanish without
  // splitting "+(", and the trailing blank ends up as a token with empty text.
  const std::vector<CodeToken> tokens = ScanCodeLine(u" a\r=\r+\r(b ", words);
  const std::vector<CodeToken> expected = {
      {u" ", CodeClass::Plain, u"a"},      {u"", CodeClass::OperatorD, u"="}, {u"", CodeClass::Plain, u"+("},
      {u"", CodeClass::Plain, u"b"},       {u" ", CodeClass::Plain, u""},
  };
  EXPECT_EQ(tokens, expected);
}

}  // namespace
}  // namespace zerrin
