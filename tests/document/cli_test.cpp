// The `zerrin xml` and `zerrin cat` subcommands, run in-process.

#include <gtest/gtest.h>

#include "chapter_test_util.h"
#include "document/imported_chapter.h"
#include "document/imported_chapter_xml.h"

namespace zerrin::cli {
// Subcommand entry points: each takes the argument list and a program folder and returns the exit
// status.
int RunCat(const std::vector<std::string>& args, const std::u16string& programFolder);
int RunXml(const std::vector<std::string>& args, const std::u16string& programFolder);
}  // namespace zerrin::cli

namespace zerrin {
namespace {

struct Output {
  int status;
  std::string out, err;
};

// Captures stdout and stderr around one call of the command, given a program folder path that does
// not exist.
Output RunCommand(int (*command)(const std::vector<std::string>&, const std::u16string&),
                  const std::vector<std::string>& args) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = command(args, u"/nonexistent/");
  return {status, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
}

// The file is written with WriteImportedChapter; xml prints exactly ImportedChapterXml of the
// text, while cat prints each line once, without the leading full-width spaces, ending CRLF and LF
// lines alike and adding a final newline.
TEST(Cli, XmlAndCatOfAChapter) {
  test::TempFolder dir;
  const std::u16string path = dir.File(u"0001_第一章.xml");
  const std::u16string text = u"第一章\r\n　　山高水长 [T3] 𠀀\nlast";
  ASSERT_TRUE(WriteImportedChapter(path, text));
  const std::string file = WideToUtf8(path);

  const Output xml = RunCommand(cli::RunXml, {file});
  EXPECT_EQ(xml.status, 0);
  EXPECT_EQ(xml.out, WideToUtf8(ImportedChapterXml(text)));

  const Output cat = RunCommand(cli::RunCat, {file});
  EXPECT_EQ(cat.status, 0);
  EXPECT_EQ(cat.out, "第一章\n山高水长 [T3] 𠀀\nlast\n");
}

// An unscrambled file, a missing file and no arguments each fail with their own message; no
// arguments gives status 2.
TEST(Cli, NotAChapterFile) {
  test::TempFolder dir;
  const std::u16string path = dir.File(u"plain.txt");
  ASSERT_TRUE(WriteFileAtomic(path, "just some text, not scrambled"));
  for (auto* command : {cli::RunXml, cli::RunCat}) {
    const Output r = RunCommand(command, {WideToUtf8(path)});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("is not a chapter file"), std::string::npos) << r.err;
    const Output missing = RunCommand(command, {WideToUtf8(dir.File(u"absent.xml"))});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_EQ(RunCommand(command, {}).status, 2);
  }
}

// Cutting the last 16 bytes damages the file's end: cat still prints the lines before the damage
// (checked as a prefix), exits with 1 and reports the damage.
TEST(Cli, ADamagedChapterPrintsWhatCanBeReadAndExitsWithAnError) {
  test::TempFolder dir;
  const std::u16string path = dir.File(u"0001_第一章.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"第一行\n第二行\n第三行\n"));
  const std::string whole = *ReadFileBytes(path);
  ASSERT_TRUE(WriteFileAtomic(path, whole.substr(0, whole.size() - 16)));
  const Output cat = RunCommand(cli::RunCat, {WideToUtf8(path)});
  EXPECT_EQ(cat.status, 1);
  EXPECT_EQ(cat.out.rfind("第一行\n第二行\n", 0), 0u) << cat.out;
  EXPECT_NE(cat.err.find("is damaged"), std::string::npos) << cat.err;
}

}  // namespace
}  // namespace zerrin
