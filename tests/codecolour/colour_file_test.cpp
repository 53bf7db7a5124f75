// The colour schemes file: built-in values, the missing/empty rules, the gated lists, unnamed
// schemes, the written form and its attribute order, and round trips through a program folder.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>

#include "codecolour/colour_file.h"
#include "platform/file_system.h"
#include "platform/state_file.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

// Each test gets a fresh temporary program folder and a ColourState at its built-in values. Read
// parses text held in memory, while FilePath, WriteFile and ReadFile go through the real file
// under that folder.
class ColourFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from a folder that holds only an empty control subfolder, so no colour
    // file exists until a test writes one.
    std::filesystem::create_directories(root_.path() / "control");
  }

  std::u16string FilePath() const { return ColourFilePath(root_.folder()); }

  // Stores the text as UTF-16 little-endian with no byte-order mark: each unit becomes its low
  // byte, then its high byte, so u'<' (0x003C) gives 0x3C followed by 0x00.
  void WriteFile(std::u16string_view text) const {
    std::string bytes;
    for (char16_t unit : text) {
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    ASSERT_TRUE(WriteFileAtomic(FilePath(), bytes));
  }

  // Reverses WriteFile by turning each pair of bytes into one unit, low byte first. A missing file
  // gives an empty string, and a lone last byte is dropped because the loop needs i + 1 in range.
  std::u16string ReadFile() const {
    const auto bytes = ReadFileBytes(FilePath());
    std::u16string text;
    if (!bytes) return text;
    for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                           (static_cast<unsigned char>((*bytes)[i + 1]) << 8)));
    }
    return text;
  }

  // Parses a document held in memory into a fresh ColourState without touching the file, so the
  // reading rules can be tested alone.
  static ColourState Read(std::u16string_view text) {
    ColourState state;
    ReadColourDocument(text, state);
    return state;
  }

  test::TempFolder root_{"zerrin_colour"};
  ColourState colours_;
};

// The names of the attributes of the first element called `tag`, in order.
std::vector<std::u16string> AttributeNames(std::u16string_view text, std::u16string_view tag) {
  std::vector<std::u16string> names;
  // Only a tag followed by a space matches, so an element written with no attributes is not found
  // and the result is empty.
  const std::size_t start = text.find(u"<" + std::u16string(tag) + u" ");
  if (start == std::u16string_view::npos) return names;
  const std::size_t end = text.find(u'>', start);
  std::size_t pos = start;
  while (true) {
    // Only '="' pairs before the first '>' count. Each name is the text after the last space ahead
    // of its '=', and the search resumes after the value's closing quote.
    const std::size_t eq = text.find(u"=\"", pos);
    if (eq == std::u16string_view::npos || eq > end) break;
    const std::size_t space = text.rfind(u' ', eq);
    names.emplace_back(text.substr(space + 1, eq - space - 1));
    pos = text.find(u'"', eq + 2) + 1;
  }
  return names;
}

// With no file, loading keeps the built-in settings and no schemes. Saving then writes a lone Page
// element with its numbers in decimal, e.g. Bg 0x00FFFFFF as 16777215 and Left 0x009BE964 as
// 10217828, and it writes no list element because both scheme lists are empty.
TEST_F(ColourFileTest, NoFileKeepsTheBuiltInColoursAndWritesAPageOnly) {
  LoadColourFile(FilePath(), colours_);
  const ColourSettings& c = colours_.current;
  EXPECT_EQ(c.Bg, 0x00FFFFFF);
  EXPECT_EQ(c.Text, 0);
  EXPECT_EQ(c.DrawBg, 1);
  EXPECT_EQ(c.Left, 0x009BE964);
  EXPECT_EQ(c.Fun, 0x00C89B00);
  EXPECT_EQ(c.Digit, 0x00FF0000);
  EXPECT_TRUE(colours_.PageSchemes.empty());

  SaveColourFile(FilePath(), colours_);
  EXPECT_EQ(ReadFile(),
            u"<Page CodeSize=\"22\" Bg=\"16777215\" DrawBg=\"1\" Text=\"0\" Left=\"10217828\" CBg=\"0\" "
            u"CText=\"16776960\" Zhuwen=\"65535\" Xiaokuohao=\"16711935\" Dakuohao=\"16711935\" "
            u"CurInXiao=\"7328667\" CurInDa=\"10092492\" Control=\"65280\" Int=\"13158528\" Fun=\"13146880\" "
            u"DFun=\"8026879\" Var=\"3341871\" TRUE=\"16711935\" Yinhao=\"16776960\" Digit=\"16711680\" "
            u"CodeHtmlMode=\"0\" CodePubMode=\"0\"/>\r\n");
}

TEST_F(ColourFileTest, MissingOrEmptyAttributesReadAsZeroAndDrawBgAsOne) {
  // Each attribute is read as a leading integer: empty and "x1" give 0, and "  -12abc" skips the
  // spaces and stops at the letters to give -12. Absent attributes give 0 except DrawBg, which
  // gives 1, and CodeSize keeps 22 whatever the file says.
  ColourState state = Read(u"<Page Bg=\"\" Text=\"  -12abc\" Fun=\"x1\" CodeSize=\"40\"/>");
  EXPECT_EQ(state.current.Bg, 0);
  EXPECT_EQ(state.current.Text, -12);
  EXPECT_EQ(state.current.Fun, 0);
  EXPECT_EQ(state.current.DrawBg, 1);
  EXPECT_EQ(state.current.Left, 0);
  EXPECT_EQ(state.current.CodePubMode, 0);
  EXPECT_EQ(state.current.CodeSize, 22) << "the settings file owns the code size";

  EXPECT_EQ(Read(u"<Page DrawBg=\"0\"/>").current.DrawBg, 0);
  // Not a colour file: everything stays built in.
  EXPECT_EQ(Read(u"<Colours Bg=\"5\"/>"), ColourState{});
  EXPECT_EQ(Read(u""), ColourState{});
}

// count goes into both WholeCount and CodeCount; loaded is the number of page schemes expected,
// and the code list follows the same gate.
struct CountCase {
  const char* name;
  const char16_t* count;
  std::size_t loaded;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class SchemeCountTest : public ColourFileTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SchemeCountTest, CountOnlyGatesTheList) {
  const std::u16string count = GetParam().count;
  // The document always holds three CORLOR and two CodeCorlor elements, so a positive count of 1
  // or of 7 loads all of them. The count only decides whether the lists are read, and 0, empty,
  // negative or non-numeric counts load neither.
  const ColourState state = Read(
      u"<Page><WholeCorlor WholeCount=\"" + count +
      u"\"><CORLOR Name=\"a\" Bg=\"1\" Text=\"2\"/><CORLOR Name=\"b\"/><CORLOR Name=\"c\"/></WholeCorlor>"
      u"<Code CodeCount=\"" + count + u"\"><CodeCorlor Name=\"k\" Digit=\"9\"/><CodeCorlor/></Code></Page>");
  EXPECT_EQ(state.PageSchemes.size(), GetParam().loaded);
  // The CodeCorlor with no attributes still becomes a scheme, which is why two are expected.
  EXPECT_EQ(state.CodeSchemes.size(), GetParam().loaded ? 2u : 0u);
  if (GetParam().loaded) {
    EXPECT_EQ(state.PageSchemes[0].Bg, 1);
    EXPECT_EQ(state.PageSchemes[0].Text, 2);
    EXPECT_EQ(state.CodeSchemes[0].Digit, 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, SchemeCountTest,
                         ::testing::Values(CountCase{"Zero", u"0", 0}, CountCase{"One", u"1", 3},
                                           CountCase{"Many", u"7", 3}, CountCase{"Empty", u"", 0},
                                           CountCase{"Negative", u"-2", 0}, CountCase{"NotANumber", u"x", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty Name and an absent Name both give the same fixed unnamed label, for page and code
// schemes alike, while their other attributes are still read.
TEST_F(ColourFileTest, SchemesWithoutANameAreUnnamed) {
  const ColourState state = Read(
      u"<Page><WholeCorlor WholeCount=\"2\"><CORLOR Name=\"\" Bg=\"3\"/><CORLOR Text=\"4\"/></WholeCorlor>"
      u"<Code CodeCount=\"1\"><CodeCorlor Left=\"5\"/></Code></Page>");
  ASSERT_EQ(state.PageSchemes.size(), 2u);
  EXPECT_EQ(state.PageSchemes[0].name, u"未命名");
  EXPECT_EQ(state.PageSchemes[1].name, u"未命名");
  EXPECT_EQ(state.PageSchemes[1].Text, 4);
  ASSERT_EQ(state.CodeSchemes.size(), 1u);
  EXPECT_EQ(state.CodeSchemes[0].name, u"未命名");
  EXPECT_EQ(state.CodeSchemes[0].Left, 5);
}

TEST_F(ColourFileTest, CodeListIsFoundWithoutAPageList) {
  // The Code list is found with no WholeCorlor before it, and CR LF text between the elements does
  // not stop it.
  const ColourState state = Read(u"<Page>\r\n<Code CodeCount=\"1\">\r\n<CodeCorlor Name=\"n\" CBg=\"7\"/>\r\n</Code>\r\n</Page>");
  ASSERT_EQ(state.CodeSchemes.size(), 1u);
  EXPECT_EQ(state.CodeSchemes[0].CBg, 7);
}

// Three page schemes share a name up to case, and the one code scheme's name holds quotes, an
// ampersand and angle brackets. After saving, the file has no XML declaration, the page list comes
// before the code list, and each element's attributes appear in a fixed order.
TEST_F(ColourFileTest, SavedFileKeepsAttributeOrderAndReadsBack) {
  ColourState& state = colours_;
  state.current.Bg = 0x00123456;
  state.current.TRUE = -1;
  state.current.CodeSize = 18;
  state.current.CodePubMode = 3;
  state.PageSchemes.push_back(PageSchemeFrom(state.current, u"Dark"));
  state.PageSchemes.push_back(PageSchemeFrom(ColourSettings{}, u"dark"));
  state.PageSchemes.push_back(PageSchemeFrom(ColourSettings{}, u"Dark"));  // a repeated name survives
  state.CodeSchemes.push_back(CodeSchemeFrom(state.current, u"<\"引号\" & 'x'>"));
  SaveColourFile(FilePath(), colours_);

  const std::u16string text = ReadFile();
  EXPECT_EQ(text.find(u"<?xml"), std::u16string::npos);
  EXPECT_NE(text.find(u"<WholeCorlor WholeCount=\"3\">"), std::u16string::npos);
  EXPECT_NE(text.find(u"<Code CodeCount=\"1\">"), std::u16string::npos);
  EXPECT_LT(text.find(u"<WholeCorlor"), text.find(u"<Code "));
  const std::vector<std::u16string> page = {u"CodeSize", u"Bg", u"DrawBg", u"Text", u"Left", u"CBg",
                                            u"CText", u"Zhuwen", u"Xiaokuohao", u"Dakuohao", u"CurInXiao",
                                            u"CurInDa", u"Control", u"Int", u"Fun", u"DFun", u"Var", u"TRUE",
                                            u"Yinhao", u"Digit", u"CodeHtmlMode", u"CodePubMode"};
  EXPECT_EQ(AttributeNames(text, u"Page"), page);
  // The first page scheme is written with only Name, Bg and Text, although it was made from
  // settings that set more.
  EXPECT_EQ(AttributeNames(text, u"CORLOR"), (std::vector<std::u16string>{u"Name", u"Bg", u"Text"}));
  const std::vector<std::u16string> code = {u"Name", u"Left", u"CBg", u"CText", u"Zhuwen", u"Xiaokuohao",
                                            u"Dakuohao", u"CurInXiao", u"CurInDa", u"Control", u"Int",
                                            u"Fun", u"DFun", u"Var", u"TRUE", u"Yinhao", u"Digit"};
  EXPECT_EQ(AttributeNames(text, u"CodeCorlor"), code);

  // state aliases colours_, so clearing it and then loading into colours_ refills the same object.
  // Everything saved comes back, including the awkward name and the repeated names, except
  // CodeSize.
  const ColourState saved = state;
  state = ColourState{};
  LoadColourFile(FilePath(), colours_);
  ColourState expected = saved;
  expected.current.CodeSize = 22;  // never read back
  EXPECT_EQ(state, expected);
}

TEST_F(ColourFileTest, TextEndsAtTheFirstNulAndAnOddByteIsIgnored) {
  std::string bytes;
  for (char16_t unit : std::u16string(u"<Page Bg=\"5\"/>")) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  // The explicit length keeps the embedded NULs. The second Page after them carries Bg 6, but the
  // load gives 5, so reading stops at the first NUL unit.
  bytes += std::string("\0\0<Page Bg=\"6\"/>\x01", 18);
  ASSERT_TRUE(WriteFileAtomic(FilePath(), bytes));
  LoadColourFile(FilePath(), colours_);
  EXPECT_EQ(colours_.current.Bg, 5);
}

// What cannot be read leaves the built-in colours, and says so, so that the caller keeps the file.
TEST_F(ColourFileTest, DamagedFilesAreReportedAndChangeNothing) {
  std::string good;
  for (char16_t unit : std::u16string(u"<Page Bg=\"5\">\r\n</Page>\r\n")) {
    good.push_back(static_cast<char>(unit & 0xFF));
    good.push_back(static_cast<char>(unit >> 8));
  }
  // Builds a file larger than kMaxStateFileBytes: the good document loses its last 16 bytes (8
  // units), is padded with UTF-16 spaces until its size exceeds the limit, and then gets those
  // bytes back.
  std::string oversize = good;
  oversize.resize(good.size() - 16);  // before </Page>
  while (oversize.size() <= kMaxStateFileBytes) oversize += std::string("\x20\x00", 2);
  oversize += good.substr(good.size() - 16);
  const struct {
    const char* label;
    std::string bytes;
    ColourFileLoad expected;
  } cases[] = {
      {"whole", good, ColourFileLoad::Read},
      {"garbage", "\x13\x9a\xff\x00garbage\x01\x02 not a colour file", ColourFileLoad::Damaged},
      {"empty", "", ColourFileLoad::Damaged},
      {"truncated", good.substr(0, good.size() - 10), ColourFileLoad::Damaged},
      {"oversize", oversize, ColourFileLoad::Damaged},
  };
  // Each case rewrites the same file. Only a Read result may change Bg, to 5, and every Damaged
  // case must leave the default Bg.
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(FilePath(), c.bytes));
    ColourState state;
    EXPECT_EQ(LoadColourFile(FilePath(), state), c.expected) << c.label;
    EXPECT_EQ(state.current.Bg, c.expected == ColourFileLoad::Read ? 5 : ColourState{}.current.Bg) << c.label;
  }
  // A missing file is a third outcome, Missing, distinct from Damaged.
  std::filesystem::remove(ToPath(FilePath()));
  ColourState state;
  EXPECT_EQ(LoadColourFile(FilePath(), state), ColourFileLoad::Missing);
}

// Names are matched case-sensitively, so "dark" selects nothing and leaves current as built. Of
// two "Dark" page schemes the first is copied, and a page scheme changes page colours but leaves
// CBg, which only the code scheme sets.
TEST(ColourSchemeTest, SelectionCopiesTheFirstSchemeOfThatName) {
  ColourState state;
  ColourSettings dark;
  dark.Bg = 1;
  dark.Text = 2;
  dark.CBg = 3;
  dark.Digit = 4;
  state.PageSchemes = {PageSchemeFrom(dark, u"Dark"), PageSchemeFrom(ColourSettings{}, u"Dark")};
  state.CodeSchemes = {CodeSchemeFrom(dark, u"Dark")};
  EXPECT_FALSE(SelectPageScheme(state, u"dark"));
  EXPECT_EQ(state.current, ColourSettings{});
  ASSERT_TRUE(SelectPageScheme(state, u"Dark"));
  EXPECT_EQ(state.current.Bg, 1);
  EXPECT_EQ(state.current.Text, 2);
  EXPECT_EQ(state.current.CBg, ColourSettings{}.CBg) << "a page scheme leaves the code colours";
  ASSERT_TRUE(SelectCodeScheme(state, u"Dark"));
  EXPECT_EQ(state.current.CBg, 3);
  EXPECT_EQ(state.current.Digit, 4);
}

// schemeName is stored into a list that already holds two code schemes named "Dark", and questions
// is how many message boxes the store must show.
struct StoreCase {
  const char* name;
  const char16_t* schemeName;
  MessageAnswer answer;
  SchemeStored result;
  std::size_t questions;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreSchemeTest : public ::testing::TestWithParam<StoreCase> {};

// The message box gives the preset answer. On a repeated name, Yes replaces the first scheme of
// that name and No leaves the list as it was. A new name, or a name that differs only in case, is
// added without a question.
TEST_P(StoreSchemeTest, RepeatedNamesAskBeforeReplacing) {
  ColourSettings mine;
  mine.CBg = 77;
  std::vector<ColourScheme> list = {CodeSchemeFrom(ColourSettings{}, u"Dark"),
                                    CodeSchemeFrom(ColourSettings{}, u"Dark")};
  const std::vector<ColourScheme> before = list;
  RecordingMessageBox ask;
  ask.SetAnswer(GetParam().answer);
  EXPECT_EQ(StoreScheme(list, CodeSchemeFrom(mine, GetParam().schemeName), ask), GetParam().result);
  ASSERT_EQ(ask.entries().size(), GetParam().questions);
  if (GetParam().questions) {
    EXPECT_EQ(ask.entries()[0].text, u"有重名配色方案，是否将其替换");
    EXPECT_EQ(ask.entries()[0].buttons, MessageButtons::YesNo);
  }
  switch (GetParam().result) {
    case SchemeStored::Unchanged: EXPECT_EQ(list, before); break;
    case SchemeStored::Added:
      ASSERT_EQ(list.size(), 3u);
      EXPECT_EQ(list[2].name, GetParam().schemeName);
      EXPECT_EQ(list[2].CBg, 77);
      break;
    case SchemeStored::Replaced:
      EXPECT_EQ(list[0].CBg, 77);
      EXPECT_EQ(list[1], before[1]) << "only the first of that name";
      break;
  }
}

// An empty name is refused without a question, even though the preset answer is Yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, StoreSchemeTest,
    ::testing::Values(StoreCase{"NewName", u"Light", MessageAnswer::Yes, SchemeStored::Added, 0},
                      StoreCase{"OtherCase", u"dark", MessageAnswer::Yes, SchemeStored::Added, 0},
                      StoreCase{"SameNameNo", u"Dark", MessageAnswer::No, SchemeStored::Unchanged, 1},
                      StoreCase{"SameNameYes", u"Dark", MessageAnswer::Yes, SchemeStored::Replaced, 1},
                      StoreCase{"EmptyName", u"", MessageAnswer::Yes, SchemeStored::Unchanged, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerrin
