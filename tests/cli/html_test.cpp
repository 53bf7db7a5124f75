// zerrin html end to end: the page written into the program folder in the colours of its
// colour file, the flags, and the errors.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "codecolour/colour_file.h"
#include "document/chapter_file.h"
#include "run_zerrin.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

using zerrin::test::Outcome;
using zerrin::test::Zerrin;

// Whole file as bytes; empty when the file cannot be opened.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HtmlCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A text paragraph first, so the one block of the default mode must be looked for.
    Result<LoadedChapter> loaded = ParseChapter(
        u"<Page><Body Type=\"C3\">"
        u"<Chunk Type=\"R1\"><Chunk>说明 a&lt;b</Chunk></Chunk>"
        u"<Chunk Type=\"R1\" Code=\"1\"><Chunk Code=\"1\">int main() { return 0; }</Chunk></Chunk>"
        u"<Chunk Type=\"R1\" Code=\"1\"><Chunk Code=\"1\">second();</Chunk></Chunk>"
        u"</Body></Page>",
        PageGeometry{});
    // The chapter holds a text paragraph followed by two code blocks marked Code="1"; the text's
    // escaped &lt; must stay escaped in the whole-chapter page.
    ASSERT_TRUE(loaded.ok());
    loaded->chapter.modified = true;
    ASSERT_TRUE(SaveChapter(loaded->chapter, folder_.File(u"chapter.xml"), PageGeometry{}).ok());

    ColourState colours;
    // The first HTML colour pair comes from the low byte: 0x00563412 is written as #123456, and
    // Int's 0x00030201 as #010203, the colour checked for the keyword int.
    colours.current.CText = 0x00563412;  // 123456
    colours.current.Int = 0x00030201;
    fs::create_directories(folder_.path() / "control");
    ASSERT_TRUE(SaveColourFile(ColourFilePath(folder_.folder()), colours));
  }
  // rest is appended as it is, so it must begin with a space when it carries more arguments; an
  // empty rest runs the default mode.
  std::string Run(const std::string& rest) const {
    return "--folder '" + folder_.path().string() + "' html '" + (folder_.path() / "chapter.xml").string() + "'" + rest;
  }

  test::TempFolder folder_{"zerrin_cli_html"};
};

TEST_F(HtmlCommand, DefaultWritesTheFirstCodeBlockToCodeHtmlInTheFilesColours) {
  const Outcome run = Zerrin(Run(""));
  ASSERT_EQ(run.status, 0) << run.out;
  const fs::path page = folder_.path() / "code.html";
  // The default page is code.html in the program folder, and its path is the only line printed.
  EXPECT_EQ(run.out, page.string() + "\n");
  const std::string html = ReadBytes(page);
  EXPECT_EQ(html.rfind("<!DOCTYPE html PUBLIC", 0), 0u);
  EXPECT_NE(html.find("color:#123456;"), std::string::npos);
  // Tags break before their attribute with a newline, so the expected markup contains \n; int gets
  // the key class.
  EXPECT_NE(html.find("<span\nclass=\"key\">int</span>"), std::string::npos);
  // Only the first code block is written: neither the second block nor the text paragraph appears.
  EXPECT_EQ(html.find("second"), std::string::npos);  // one block only
  EXPECT_EQ(html.find("说明"), std::string::npos);
}

TEST_F(HtmlCommand, InlineWholeChapterToAGivenFile) {
  const fs::path out = folder_.path() / "out.html";
  // A given output path replaces code.html; --inline puts a style on each span instead of a style
  // block, and --whole writes the text paragraph too.
  const Outcome run = Zerrin(Run(" '" + out.string() + "' --inline --whole"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_FALSE(fs::exists(folder_.path() / "code.html"));
  const std::string html = ReadBytes(out);
  EXPECT_EQ(html.find("<style"), std::string::npos);
  EXPECT_NE(html.find("<span\nstyle=\"color:#010203;font-weight:bold;\">int</span>"), std::string::npos);
  // The text paragraph is indented 2em and keeps its &lt; escaped.
  EXPECT_NE(html.find("<p\nstyle=\"text-indent:2em;\">说明 a&lt;b</p>"), std::string::npos);
  // main was learned in the first block; second( alone is no call.
  EXPECT_NE(html.find("second<span"), std::string::npos);
}

TEST_F(HtmlCommand, BadUsageAndMissingChapter) {
  struct Row {
    std::string args;
    int status;
  };
  const std::string folder = "--folder '" + folder_.path().string() + "' ";
  // No chapter, two output files and a bare --colour are usage errors (2); a chapter file that
  // does not exist fails with 1.
  for (const Row& row : {Row{"html", 2}, Row{"html a.xml b.html c.html", 2}, Row{"html a.xml --colour", 2},
                         Row{"html '" + (folder_.path() / "missing.xml").string() + "'", 1}}) {
    const Outcome run = Zerrin(folder + row.args);
    EXPECT_EQ(run.status, row.status) << row.args << "\n" << run.out;
  }
  // None of these runs left a code.html behind.
  EXPECT_FALSE(fs::exists(folder_.path() / "code.html"));
  // An output inside folders that do not exist fails with 1 and says cannot write.
  const Outcome unwritable = Zerrin(Run(" '" + (folder_.path() / "no" / "such" / "out.html").string() + "'"));
  EXPECT_EQ(unwritable.status, 1) << unwritable.out;
  EXPECT_NE(unwritable.out.find("cannot write"), std::string::npos) << unwritable.out;
}

}  // namespace
}  // namespace zerrin
