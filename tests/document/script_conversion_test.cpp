// Converting chapter text to another script: marks follow the characters through phrase
// conversion, a phrase that changes length never spreads a mark, code stays as written, and a
// chapter file is converted in place keeping its markup (with OpenCC's own dictionaries).

#include <gtest/gtest.h>

#include <map>

#include "chapter_test_util.h"
#include "document/chapter_storage.h"
#include "document/script_conversion.h"
#include "platform/opencc_converter.h"

namespace zerrin {
namespace {

// Replaces the longest phrase of its table at each place, as a dictionary converter does.
class TableConverter final : public ScriptConverter {
 public:
  // table maps each phrase to its replacement.
  explicit TableConverter(std::map<std::u16string, std::u16string> table) : table_(std::move(table)) {}
  // At each position every table key is tried and the longest match wins (on equal lengths the
  // first in map order, since only a longer key replaces it); with no match one code unit is
  // copied, so "頭髮長" with {"頭髮": "头发"} gives "头发長".
  std::u16string Convert(std::u16string_view text) const override {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t best = 0;
      const std::u16string* with = nullptr;
      for (const auto& [from, to] : table_) {
        if (from.size() > best && text.substr(i, from.size()) == from) {
          best = from.size();
          with = &to;
        }
      }
      if (with) {
        out += *with;
        i += best;
      } else {
        out += text[i++];
      }
    }
    return out;
  }

 private:
  std::map<std::u16string, std::u16string> table_;
};

// marks[i] gives character i its F and T mark; characters past the end of marks stay unmarked.
std::vector<MarkedChar> Chars(std::u16string_view text, std::vector<std::pair<int, int>> marks = {}) {
  std::vector<MarkedChar> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    MarkedChar c{text[i]};
    if (i < marks.size()) {
      c.fMark = static_cast<std::int16_t>(marks[i].first);
      c.tMark = static_cast<std::int16_t>(marks[i].second);
    }
    out.push_back(c);
  }
  return out;
}

// A phrase keeping its length keeps each position's marks; "乾隆" growing to three characters gives
// the extra one its run's mark 3; "甲乙" would shrink and its two characters differ in mark, so it
// is left, but within one run it becomes "丙" with mark 4; CR and a lone surrogate split "頭髮" so it
// is not a phrase.
TEST(ConvertMarkedChars, MarksFollowTheCharactersAndALengthChangeNeverSpreadsAMark) {
  const TableConverter converter({{u"頭髮", u"头发"}, {u"乾隆", u"乾隆帝"}, {u"說", u"说"}, {u"甲乙", u"丙"}});
  struct Case {
    const char* name;
    std::vector<MarkedChar> in;
    std::vector<MarkedChar> out;
  };
  const Case cases[] = {
      {"a marked run ending inside a converted phrase keeps its characters",
       Chars(u"他頭髮長", {{0, 0}, {5, 0}, {0, 2}, {0, 0}}), Chars(u"他头发長", {{0, 0}, {5, 0}, {0, 2}, {0, 0}})},
      {"a phrase that grows takes the marks of its run, the rest keep theirs",
       Chars(u"說乾隆", {{0, 0}, {3, 0}, {3, 0}}), Chars(u"说乾隆帝", {{0, 0}, {3, 0}, {3, 0}, {3, 0}})},
      {"a phrase across a mark's edge that would change length is not converted as one",
       Chars(u"甲乙說", {{0, 0}, {4, 0}, {4, 0}}), Chars(u"甲乙说", {{0, 0}, {4, 0}, {4, 0}})},
      {"inside one run it is", Chars(u"甲乙說", {{4, 0}, {4, 0}, {0, 0}}), Chars(u"丙说", {{4, 0}, {0, 0}})},
      {"control characters and lone surrogates stay and split stretches",
       Chars(u"頭\r髮\xD800說"), Chars(u"頭\r髮\xD800说")},
  };
  for (const Case& c : cases) {
    const std::vector<MarkedChar> out = ConvertMarkedChars(c.in, converter);
    EXPECT_EQ(out, c.out) << c.name;
  }
  EXPECT_EQ(ConvertText(u"頭髮\n說乾隆\n", converter), u"头发\n说乾隆帝\n");
}

// A chapter of two paragraphs, the first wrapped over two lines with a phrase across the line
// end and marks, the second a code paragraph.
constexpr char16_t kChapterXml[] =
    u"<Page><Body Type=\"C2\">"
    u"<Chunk Type=\"C2\"><Chunk>[F3]他說頭[/F]</Chunk><Chunk>髮[T2]長[/T]</Chunk></Chunk>"
    u"<Chunk Type=\"C1\" Code=\"1\"><Chunk>int 頭髮 = 0;</Chunk></Chunk>"
    u"</Body></Page>";

// "頭" ends the first line and "髮" starts the second, so the phrase is matched across the block
// boundary; the code paragraph is untouched. Three characters change (说, 头, 发), no length changes
// so no paragraph is resized, and the chapter is marked modified.
TEST(ConvertChapter, ConvertsPhrasesAcrossLineEndsLeavesCodeAndCountsTheChanges) {
  const PageGeometry geometry;
  Result<LoadedChapter> loaded = ParseChapter(kChapterXml, geometry);
  ASSERT_TRUE(loaded);
  Chapter& chapter = loaded->chapter;
  const std::string marks = test::Marks(*chapter.root);
  const TableConverter converter({{u"頭髮", u"头发"}, {u"說", u"说"}});
  const ChapterConversion done = ConvertChapter(chapter, converter);
  EXPECT_EQ(test::Outline(*chapter.root), u"他说头$|发長$\nint 頭髮 = 0;$");
  EXPECT_EQ(test::Marks(*chapter.root), marks);
  EXPECT_EQ(done.changedCharacters, 3);
  EXPECT_TRUE(done.resizedParagraphs.empty());
  EXPECT_TRUE(chapter.modified);
}

// With OpenCC's t2s four characters change, 長 to 长 included, and the F and T tags stay around
// their characters; a second t2s finds nothing and returns 0, s2t brings the traditional text
// back, and a missing file or unknown configuration fails.
TEST(ConvertChapterFile, OpenccConvertsAFileInPlaceKeepingMarkupAndBack) {
  Result<std::unique_ptr<ScriptConverter>> t2s = OpenScriptConverter("t2s");
  Result<std::unique_ptr<ScriptConverter>> s2t = OpenScriptConverter("s2t");
  ASSERT_TRUE(t2s && s2t) << "OpenCC's configurations are installed with the package";
  test::TempFolder folder("zerrin_convert");
  const std::u16string path = folder.File(u"0001_第一章.xml");
  ASSERT_TRUE(WriteChapterXml(path, kChapterXml));

  const Result<int> simplified = ConvertChapterFile(path, **t2s);
  ASSERT_TRUE(simplified);
  EXPECT_EQ(*simplified, 4);
  Result<LoadedChapter> read = ReadChapter(path, PageGeometry{});
  ASSERT_TRUE(read);
  EXPECT_EQ(test::Outline(*read->chapter.root), u"他说头$|发长$\nint 頭髮 = 0;$");
  EXPECT_EQ(BlockText(*read->chapter.root->first->first), u"[F3]他说头[/F]");
  EXPECT_EQ(BlockText(*NextChild(*read->chapter.root->first->first)), u"发[T2]长[/T]");

  EXPECT_EQ(ConvertChapterFile(path, **t2s).value_or(-1), 0) << "nothing left to convert: not written";
  ASSERT_TRUE(ConvertChapterFile(path, **s2t));
  read = ReadChapter(path, PageGeometry{});
  ASSERT_TRUE(read);
  EXPECT_EQ(test::Outline(*read->chapter.root), u"他說頭$|髮長$\nint 頭髮 = 0;$");

  EXPECT_FALSE(ConvertChapterFile(folder.File(u"missing.xml"), **t2s));
  EXPECT_FALSE(OpenScriptConverter("x2y"));
}

}  // namespace
}  // namespace zerrin
