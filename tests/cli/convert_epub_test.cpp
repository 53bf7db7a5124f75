// zerrin import --convert, zerrin convert and zerrin epub end to end, in a fresh program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "run_zerrin.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using zerrin::test::Outcome;
using zerrin::test::Zerrin;

class ConvertEpubCliTest : public ::testing::Test {
 protected:
  // Builds the --folder option with a trailing space so more arguments can be appended directly;
  // the path is quoted so it stays one argument in the command string.
  std::string Folder() const { return "--folder '" + folder_.path().string() + "' "; }
  std::string Quoted(const fs::path& path) const { return "'" + path.string() + "' "; }
  // The library folder inside the test's program folder; import puts each book in a folder named
  // after the source file's stem, as 舊書 for 舊書.txt and 出口 for 出口.epub.
  fs::path Library() const { return folder_.path() / "藏书库"; }
  // A traditional-character novel of three chapters, long enough to be a book.
  fs::path WriteNovel() const {
    // Each call rewrites the same file, so the later import in the first test reads identical
    // text.
    const fs::path file = folder_.path() / "舊書.txt";
    std::ofstream out(file, std::ios::binary);
    const char* headings[] = {"第一章 開始", "第二章 變化", "第三章 結局"};
    for (const char* heading : headings) {
      out << heading << "\n";
      // Each chapter is a heading line followed by 300 identical body lines in traditional
      // characters, so a t2s conversion changes both the headings and the body.
      for (int line = 0; line < 300; ++line) out << "這是一個關於計算機與頭髮的故事，後來沒有人記得。\n";
    }
    return file;
  }
  zerrin::test::TempFolder folder_{"zerrin_convert_cli"};
};

TEST_F(ConvertEpubCliTest, ImportConvertsBeforeHeadingsAreFoundAndConvertTurnsAFolderBack) {
  // --convert t2s converts the text to simplified characters before it is split into chapters,
  // which is why the expected file names below use the simplified headings 开始 and 结局.
  const Outcome import = Zerrin(Folder() + "import " + Quoted(WriteNovel()) + "--convert t2s");
  ASSERT_EQ(import.status, 0) << import.out;
  EXPECT_NE(import.out.find("3 chapter files written"), std::string::npos) << import.out;
  const fs::path book = Library() / "舊書";
  const fs::path first = book / "0001_第一章 开始.xml";
  ASSERT_TRUE(fs::exists(first)) << "the heading was found on the converted text";
  EXPECT_TRUE(fs::exists(book / "0003_第三章 结局.xml"));
  Outcome cat = Zerrin("cat " + Quoted(first));
  // rfind from position 0 can only match at the start, so this checks that the chapter text begins
  // with the converted heading and first body line.
  EXPECT_EQ(cat.out.rfind("第一章 开始\n这是一个关于计算机与头发的故事，后来没有人记得。\n", 0), 0u) << cat.out.substr(0, 200);

  // A marked run across a converted phrase, in a chapter of its own.
  const fs::path marked = book / "0004_标记.xml";
  // Writes a fourth chapter by hand whose text has [F5]…[/F] and [T2]…[/T] markers around 头 and 发,
  // to check that conversion keeps the markers where they were.
  ASSERT_TRUE(zerrin::WriteChapterXml(zerrin::FromPath(marked),
                                      u"<Page><Body Type=\"C1\"><Chunk Type=\"C1\"><Chunk>他的[F5]头[/F]发[T2]很长[/T]</Chunk></Chunk></Body></Page>"));
  const Outcome convert = Zerrin("convert s2t " + Quoted(book));
  ASSERT_EQ(convert.status, 0) << convert.out;
  // All four files, the three imported and the hand-written one, are counted as both read and
  // converted.
  EXPECT_NE(convert.out.find("4 chapter files read, 4 converted"), std::string::npos) << convert.out;
  // Every file in the book must still load as a chapter after being rewritten in place.
  for (const auto& entry : fs::directory_iterator(book)) {
    const zerrin::Result<zerrin::LoadedChapter> read = zerrin::ReadChapter(zerrin::FromPath(entry.path()), zerrin::PageGeometry{});
    EXPECT_TRUE(read) << entry.path() << " reads whole after the conversion";
  }
  cat = Zerrin("cat " + Quoted(first));
  // s2t restores the first chapter's original traditional text.
  EXPECT_EQ(cat.out.rfind("第一章 開始\n這是一個關於計算機與頭髮的故事，後來沒有人記得。\n", 0), 0u) << cat.out.substr(0, 200);
  const zerrin::Result<zerrin::LoadedChapter> read = zerrin::ReadChapter(zerrin::FromPath(marked), zerrin::PageGeometry{});
  ASSERT_TRUE(read);
  // root->first->first follows Body to its outer Chunk and then to the inner Chunk that holds the
  // text; 头 becomes 頭 and 发 becomes 髮 while the markers stay unchanged.
  EXPECT_EQ(zerrin::BlockText(*read->chapter.root->first->first), u"他的[F5]頭[/F]髮[T2]很長[/T]");

  // An unknown direction is a usage error (2), a missing folder is a failure (1), and --convert
  // with no direction after it is a usage error as well.
  EXPECT_EQ(Zerrin("convert x2y " + Quoted(book)).status, 2);
  EXPECT_EQ(Zerrin("convert t2s " + Quoted(folder_.path() / "missing")).status, 1);
  EXPECT_EQ(Zerrin(Folder() + "import " + Quoted(WriteNovel()) + "--convert").status, 2);
}

TEST_F(ConvertEpubCliTest, EpubWritesABookThatImportsBackAndADamagedOneIsRefused) {
  ASSERT_EQ(Zerrin(Folder() + "import " + Quoted(WriteNovel())).status, 0);
  const fs::path out = folder_.path() / "出口.epub";
  // Exports the imported book with --vertical; the output reports how many chapters were written.
  const Outcome epub = Zerrin(Folder() + "epub " + Quoted(Library() / "舊書") + Quoted(out) + "--vertical");
  ASSERT_EQ(epub.status, 0) << epub.out;
  EXPECT_NE(epub.out.find("3 chapters written"), std::string::npos) << epub.out;

  // Importing the EPUB makes a book named 出口 after the file, and each of its chapters must print
  // exactly as the original does.
  const Outcome back = Zerrin(Folder() + "import " + Quoted(out));
  ASSERT_EQ(back.status, 0) << back.out;
  for (const char* name : {"0001_第一章 開始.xml", "0002_第二章 變化.xml", "0003_第三章 結局.xml"}) {
    const Outcome original = Zerrin("cat " + Quoted(Library() / "舊書" / name));
    const Outcome imported = Zerrin("cat " + Quoted(Library() / "出口" / name));
    EXPECT_EQ(imported.status, 0) << name;
    EXPECT_EQ(imported.out, original.out) << name;
  }

  // Half the book: refused with the reason, and no book folder.
  std::string bytes;
  {
    std::ifstream in(out, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const fs::path damaged = folder_.path() / "破损.epub";
  // Keeping only the first half of the bytes gives a truncated archive.
  std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const Outcome refused = Zerrin(Folder() + "import " + Quoted(damaged));
  EXPECT_EQ(refused.status, 1);
  // The refusal states its reason, and no book folder is left behind for the damaged file.
  EXPECT_NE(refused.out.find("EPUB文件已损坏"), std::string::npos) << refused.out;
  EXPECT_FALSE(fs::exists(Library() / "破损"));
  // Exporting a folder that does not exist fails with status 1 and must not create the output
  // file.
  EXPECT_EQ(Zerrin(Folder() + "epub " + Quoted(folder_.path() / "none") + Quoted(folder_.path() / "x.epub")).status, 1);
  EXPECT_FALSE(fs::exists(folder_.path() / "x.epub"));
}

}  // namespace
