// The command-line front end end to end: exit statuses, what it prints, what it writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "run_zerrin.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using zerrin::test::Outcome;
using zerrin::test::Zerrin;

// Each test gets its own fixture object, so `folder_` is a new temporary folder per test; every
// command that takes `Folder()` works against that folder.
class CliTest : public ::testing::Test {
 protected:
  // The path is quoted so it stays one argument. The trailing space lets a command name follow
  // directly, as in `Folder() + "list"`.
  std::string Folder() const { return "--folder '" + folder_.path().string() + "' "; }
  zerrin::test::TempFolder folder_{"zerrin_cli"};
};

// `rfind(x, 0) == 0` is a starts-with test. An unknown command must exit with 2, apart from the 1
// that the failed import below returns.
TEST_F(CliTest, VersionAndUnknownCommand) {
  const Outcome version = Zerrin("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("zerrin ", 0), 0u);
  const Outcome unknown = Zerrin("frobnicate");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.out.find("unknown command 'frobnicate'"), std::string::npos);
}

// libcurl and espeak-ng (with the TLS and audio libraries they pull in) are opened only by the
// commands that publish, update or speak; the dynamic loader's own log shows what a process
// loaded.
TEST_F(CliTest, LibraryCommandsLoadNeitherTheDesktopNorSpeechNorTheNetwork) {
  // An empty library folder is enough for `list` and `search` to run and exit with 0.
  fs::create_directories(folder_.path() / "藏书库");
  for (const std::string& args : {std::string("--version"), Folder() + "list", Folder() + "search 青山 --print"}) {
    SCOPED_TRACE(args);
    const Outcome run = zerrin::test::Zerrin(args, true, "LD_DEBUG=files");
    EXPECT_EQ(run.status, 0);
    // The `libstdc++` check proves that the loader's log reached `out`. Without it, the three
    // absences below would pass even if no log were captured.
    EXPECT_NE(run.out.find("libstdc++"), std::string::npos) << "the loader's log is there";
    EXPECT_EQ(run.out.find("libQt6"), std::string::npos);
    EXPECT_EQ(run.out.find("libcurl"), std::string::npos);
    EXPECT_EQ(run.out.find("libespeak"), std::string::npos);
  }
}

// The screen columns of a UTF-8 line, a Han character taking two.
std::size_t Columns(const std::string& line) {
  // Only lead bytes are counted; continuation bytes (10xxxxxx) are skipped. A lead byte of 0xE0 or
  // more starts a three- or four-byte sequence and counts two columns; ASCII and two-byte
  // sequences count one. For example, "中a" is E4 B8 AD 61, which gives 2 + 1 = 3.
  std::size_t columns = 0;
  for (const unsigned char c : line) {
    if ((c & 0xC0) != 0x80) columns += c >= 0xE0 ? 2 : 1;
  }
  return columns;
}

TEST_F(CliTest, HelpListsTheCommandsByGroupUsageFirstAndTheDescriptionIndentedBelow) {
  const Outcome help = Zerrin("--help");
  ASSERT_EQ(help.status, 0);
  struct Group {
    const char* heading;
    std::vector<std::string> commands;
  };
  const Group groups[] = {{"Library commands:", {"convert", "import", "list", "search"}},
                          {"Reading commands:", {"cat", "count", "pinyin", "speak", "xml"}},
                          {"Export commands:", {"epub", "gif", "html", "render"}},
                          {"Network commands:", {"publish", "update"}}};
  // Each heading must be found after the previous one, so the groups keep the order listed.
  std::size_t previous = 0;
  for (const Group& group : groups) {
    // The heading is matched between line feeds, so only a whole line counts.
    const std::size_t heading = help.out.find(std::string("\n") + group.heading + "\n");
    ASSERT_NE(heading, std::string::npos) << group.heading << "\n" << help.out;
    EXPECT_GT(heading, previous) << group.heading;
    previous = heading;
    // `heading` points at the line feed before the heading, so `+2` starts the search past the
    // heading's own closing line feed. For "Library commands:" (17 bytes) at 100, the search
    // starts at 119. For the last group `next` is npos.
    const std::size_t next = help.out.find(" commands:\n", heading + 2 + std::string(group.heading).size());
    // When `next` is npos, passing npos as the length keeps the rest of the text.
    const std::string section = help.out.substr(heading, next == std::string::npos ? next : next - heading);
    for (const std::string& command : group.commands) {
      // The command's last usage line is followed by its description, indented.
      const std::size_t usage = section.rfind("\n  zerrin " + command + " ");
      ASSERT_NE(usage, std::string::npos) << command << " under " << group.heading;
      // `below` is the first byte of the line after that usage line.
      const std::size_t below = section.find('\n', usage + 1) + 1;
      // The description must be indented by exactly six spaces, followed by text.
      EXPECT_EQ(section.compare(below, 6, "      "), 0) << command;
      EXPECT_NE(section[below + 6], ' ') << command;
    }
  }
  // Descriptions are wrapped to the terminal's 80 columns; only usage lines may run longer.
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    // Lines starting with "  zerrin " are usage lines, which are exempt from the limit.
    if (line.rfind("  zerrin ", 0) != 0) {
      EXPECT_LE(Columns(line), 80u) << line;
    }
  }
}

// The missing file comes first, so the import must go on to the real book and still exit with 1.
TEST_F(CliTest, ImportGoesOnPastAnUnreadableFileThenFailsAndListShowsTheBooks) {
  const fs::path book = folder_.path() / "书.txt";
  {
    std::ofstream out(book, std::ios::binary);
    // Each line is 60 + 12 + 1 = 73 bytes, so 200 lines make each of the three chapters about 14.6
    // KB.
    for (int chapter = 1; chapter <= 3; ++chapter) {
      out << "第" << chapter << "章 标题\n";
      for (int line = 0; line < 200; ++line) out << std::string(60, 'x') << "，文字。\n";
    }
  }
  const Outcome run = Zerrin(Folder() + "import '" + (folder_.path() / "missing.txt").string() + "' '" + book.string() + "'");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("missing.txt"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("3 chapter files written"), std::string::npos) << run.out;
  // A chapter file is named with its four-digit index, an underscore and its heading line.
  EXPECT_TRUE(fs::exists(folder_.path() / "藏书库" / "书" / "0002_第2章 标题.xml"));

  const Outcome list = Zerrin(Folder() + "list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("书/"), std::string::npos) << list.out;

  // --paths: the chapter files themselves, one a line, ready for cat.
  const Outcome paths = Zerrin(Folder() + "list --paths 书", false);
  EXPECT_EQ(paths.status, 0);
  const std::string bookFolder = (folder_.path() / "藏书库" / "书").string() + "/";
  // The chapters are printed as full paths, one a line, in chapter order.
  EXPECT_EQ(paths.out, bookFolder + "0001_第1章 标题.xml\n" + bookFolder + "0002_第2章 标题.xml\n" + bookFolder + "0003_第3章 标题.xml\n");
  const Outcome cat = Zerrin(Folder() + "cat '" + bookFolder + "0003_第3章 标题.xml'");
  EXPECT_EQ(cat.status, 0);
  EXPECT_EQ(cat.out.rfind("第3章 标题\n", 0), 0u) << cat.out.substr(0, 200);
  // Without a book name, `--paths` prints each book's folder with a trailing slash.
  EXPECT_EQ(Zerrin(Folder() + "list --paths", false).out, bookFolder + "\n");  // the library root holds the book

  // The source text is not a chapter file, so `cat` must fail on it.
  const Outcome notChapter = Zerrin(Folder() + "cat '" + book.string() + "'");
  EXPECT_NE(notChapter.status, 0);
}

TEST_F(CliTest, ImportSaysWhichEncodingItReadAndKeepsItOutOfTheChapter) {
  const std::u16string story =
      u"茶館的掌櫃姓陳，是個五十多歲的中年人，平日裡總是笑嘻嘻的，對誰都客客氣氣。這天一早，他照例打開店門，"
      u"生起爐火，燒好一壺熱水，等著熟客們上門。午後，一位穿著灰色長袍的年輕人走進了茶館。他的臉上帶著旅途的"
      u"疲憊，肩上背著一個舊包袱，腳下的布鞋已經被雪水浸濕了。掌櫃連忙招呼他坐到爐邊，又替他倒了一碗熱茶。\n";
  const fs::path big5 = folder_.path() / "茶館.txt";
  // The Big5 file holds the passage twice over.
  std::ofstream(big5, std::ios::binary) << zerrin::EncodeText(story + story, zerrin::CodePage::Big5);
  const fs::path gbk = folder_.path() / "simple.txt";
  // Text written with `CodePage::Ansi` is expected to be reported as GB18030.
  std::ofstream(gbk, std::ios::binary) << zerrin::EncodeText(u"话说天下大势，分久必合，合久必分。\n", zerrin::CodePage::Ansi);

  const Outcome run = Zerrin(Folder() + "import '" + big5.string() + "' '" + gbk.string() + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("茶館.xml: encoding: Big5\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("simple.xml: encoding: GB18030\n"), std::string::npos) << run.out;
  // A short text is stored under 短篇 as one file. The chapter must begin with the story itself,
  // with no encoding note in it.
  const Outcome cat = Zerrin(Folder() + "cat '" + (folder_.path() / "藏书库" / "短篇" / "茶館.xml").string() + "'");
  EXPECT_EQ(cat.out.rfind("茶館的掌櫃姓陳", 0), 0u) << cat.out.substr(0, 200);
  EXPECT_EQ(cat.out.find("Big5"), std::string::npos);
}

// The number of files in hidden folders (books being imported) of `library`.
std::size_t FilesBeingImported(const fs::path& library) {
  std::size_t files = 0;
  std::error_code ec;
  // The error_code forms mean a missing library, or a folder vanishing during the walk, ends the
  // count instead of throwing.
  for (fs::directory_iterator it(library, ec), end; !ec && it != end; it.increment(ec)) {
    // Only dot-named subfolders are counted; finished book folders are skipped.
    if (it->path().filename().string().front() != '.') continue;
    std::error_code inner;
    for (fs::directory_iterator f(it->path(), inner); !inner && f != end; f.increment(inner)) ++files;
  }
  return files;
}

TEST_F(CliTest, AKilledImportLeavesNoBookAndTheNextImportWritesEveryChapter) {
  // Big enough that the import is surely under way when it is killed.
  constexpr int kChapters = 2000;
  const fs::path novel = folder_.path() / "大书.txt";
  {
    std::ofstream out(novel, std::ios::binary);
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
      out << "第" << chapter << "章 标题\n";
      for (int line = 0; line < 40; ++line) out << std::string(60, 'x') << "，文字。\n";
    }
  }
  const fs::path library = folder_.path() / "藏书库";
  // Forking gives the test the child's pid, so it can send SIGKILL. The child silences its output
  // and runs the program directly.
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(ZERRIN_EXECUTABLE, "zerrin", "--folder", folder_.path().c_str(), "import", novel.c_str(), nullptr);
    // If `execl` fails, `_exit` ends the child without running the parent's exit handlers or test
    // teardown.
    _exit(127);
  }
  bool underWay = false;
  // The loop polls up to 60000 times, 500 µs apart, until a hidden folder holds at least 20 files.
  for (int wait = 0; wait < 60000 && !underWay; ++wait) {
    underWay = FilesBeingImported(library) >= 20;
    if (!underWay) usleep(500);
  }
  // The kill and reap come before the assertions, so the child never outlives a failing check.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(underWay) << "the import was not seen under way";
  // `WIFSIGNALED` tells a killed import from one that finished on its own before the signal.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
  // After the kill, only hidden work may exist; there is no book folder by the book's name.
  EXPECT_FALSE(fs::exists(library / "大书"));

  const Outcome listed = Zerrin(Folder() + "list");
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out.find("大书"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find(".import"), std::string::npos) << listed.out;

  // The next import must clear the leftover hidden folder and write all 2000 chapters, which
  // `list` then shows by their four-digit index.
  const Outcome again = Zerrin(Folder() + "import '" + novel.string() + "'");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find(std::to_string(kChapters) + " chapter files written"), std::string::npos) << again.out;
  EXPECT_EQ(FilesBeingImported(library), 0u);  // the leftover is gone
  const Outcome chapters = Zerrin(Folder() + "list 大书");
  EXPECT_NE(chapters.out.find("2000  第2000章 标题\n"), std::string::npos) << chapters.out.substr(0, 300);
  EXPECT_EQ(chapters.out.find(".tmp"), std::string::npos);
}

// File names are bytes: a name that is not UTF-8 (Latin-1, GBK, a cut or overlong sequence, an
// encoded surrogate), and a folder of such a name, go through import, list, cat and search with
// every byte kept.
TEST_F(CliTest, NamesThatAreNotUtf8AreImportedListedReadAndSearched) {
  const struct {
    const char* label;
    // `folder_.path() / ""` is the temporary folder itself.
    std::string folder;  // "" for the temporary folder itself
    std::string book;    // the file name without ".txt"
  } cases[] = {
      {"latin-1 bytes", "", "bad\xff\xfe"},
      {"GBK", "", "\xb5\xda\xd2\xbb\xb2\xbf"},  // 第一部 in GBK
      {"cut sequence", "", "cut\xe4\xb8"},
      {"overlong slash", "", "over\xc0\xaflong"},
      {"encoded surrogate", "", "sur\xed\xb2\x80"},
      {"inside such a folder", "dir\xff", "好书"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case has its own program folder, so books from earlier cases add no hits to the search
    // that expects exactly one.
    const fs::path program = folder_.path() / ("program" + std::to_string(++n));
    const fs::path source = folder_.path() / c.folder;
    fs::create_directories(source);
    fs::create_directories(program);
    const fs::path txt = source / (c.book + ".txt");
    {
      // Long enough to be a novel split into chapters, not a short piece.
      std::ofstream out(txt, std::ios::binary);
      out << "第一章 开始\n正文甲。\n";
      for (int line = 0; line < 200; ++line) out << std::string(60, 'x') << "，文字。\n";
      out << "第二章 继续\n正文乙，针线在此。\n";
      for (int line = 0; line < 200; ++line) out << std::string(60, 'y') << "，文字。\n";
    }
    const std::string inProgram = "--folder '" + program.string() + "' ";

    const Outcome import = Zerrin(inProgram + "import '" + txt.string() + "'");
    ASSERT_EQ(import.status, 0) << import.out;
    const fs::path book = program / "藏书库" / c.book;
    ASSERT_TRUE(fs::is_directory(book)) << import.out;
    EXPECT_NE(import.out.find(book.string()), std::string::npos) << import.out;

    const Outcome list = Zerrin(inProgram + "list");
    EXPECT_NE(list.out.find(c.book + "/"), std::string::npos) << list.out;
    const Outcome chapters = Zerrin(inProgram + "list '" + c.book + "'");
    EXPECT_NE(chapters.out.find("0002  第二章 继续"), std::string::npos) << chapters.out;

    // `cat` is given the chapter's full path and runs without `--folder`.
    const Outcome cat = Zerrin("cat '" + (book / "0002_第二章 继续.xml").string() + "'");
    EXPECT_EQ(cat.status, 0) << cat.out;
    EXPECT_NE(cat.out.find("正文乙，针线在此。"), std::string::npos) << cat.out;

    // The search walks into the book's folder and reads its chapters.
    const Outcome search = Zerrin(inProgram + "search 针线 --print");
    EXPECT_EQ(search.status, 0) << search.out;
    // "共找到：1 " checks that the search found exactly one match.
    EXPECT_NE(search.out.find("共找到：1 "), std::string::npos) << search.out;
    EXPECT_NE(search.out.find("针线在此"), std::string::npos) << search.out;
  }
}

}  // namespace
