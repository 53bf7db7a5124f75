// The command-line front end end to end: exit statuses, what it prints, what it writes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs zerrin with `args` (already quoted for the shell); stderr is folded into the output.
Outcome Zerrin(const std::string& args) {
  Outcome run;
  const std::string command = std::string("'") + ZERRIN_EXECUTABLE + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

class CliTest : public ::testing::Test {
 protected:
  std::string Folder() const { return "--folder '" + folder_.path().string() + "' "; }
  zerrin::test::TempFolder folder_{"zerrin_cli"};
};

TEST_F(CliTest, VersionAndUnknownCommand) {
  const Outcome version = Zerrin("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("zerrin ", 0), 0u);
  const Outcome unknown = Zerrin("frobnicate");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.out.find("unknown command 'frobnicate'"), std::string::npos);
}

TEST_F(CliTest, ImportGoesOnPastAnUnreadableFileThenFailsAndListShowsTheBooks) {
  const fs::path book = folder_.path() / "书.txt";
  {
    std::ofstream out(book, std::ios::binary);
    for (int chapter = 1; chapter <= 3; ++chapter) {
      out << "第" << chapter << "章 标题\n";
      for (int line = 0; line < 120; ++line) out << std::string(60, 'x') << "，文字。\n";
    }
  }
  const Outcome run = Zerrin(Folder() + "import '" + (folder_.path() / "missing.txt").string() + "' '" + book.string() + "'");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("missing.txt"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("3 chapter files written"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(folder_.path() / "藏书库" / "书" / "0002_第2章 标题.xml"));

  const Outcome list = Zerrin(Folder() + "list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("书/"), std::string::npos) << list.out;

  const Outcome cat = Zerrin(Folder() + "cat '" + (folder_.path() / "藏书库" / "书" / "0003_第3章 标题.xml").string() + "'");
  EXPECT_EQ(cat.status, 0);
  EXPECT_EQ(cat.out.rfind("第3章 标题\n", 0), 0u) << cat.out.substr(0, 200);

  const Outcome notChapter = Zerrin(Folder() + "cat '" + book.string() + "'");
  EXPECT_NE(notChapter.status, 0);
}

}  // namespace
