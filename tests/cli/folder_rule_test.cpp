// Where the program keeps its folder when none is given: the user's data folder, laid out from
// the template beside the executable (a build) or under share/zerrin (an installed program), so
// deleting and rebuilding the build never touches the library. --folder and ZERRIN_FOLDER win.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteAll(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class FolderRuleTest : public ::testing::Test {
 protected:
  // A program as a build lays it out: the executable with a template control/ beside it.
  fs::path MakeBuild(const std::string& icon) const {
    const fs::path program = root_.path() / "build" / "zerrin";
    fs::create_directories(program);
    fs::copy_file(ZERRIN_EXECUTABLE, program / "zerrin", fs::copy_options::overwrite_existing);
    WriteAll(program / "control" / "IMG" / "Icon" / "48.png", icon);
    return program / "zerrin";
  }

  // Runs `program` with HOME in the test's folder and the given environment settings
  // ("XDG_DATA_HOME=…"; none of the caller's own reach it). Returns the output; the status in `status`.
  std::string Run(const fs::path& program, const std::string& environment, const std::string& args, int* status = nullptr) const {
    const std::string command = "env -u XDG_DATA_HOME -u ZERRIN_FOLDER HOME='" + home().string() + "' " + environment + " '" +
                                program.string() + "' " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int raw = pipe ? pclose(pipe) : -1;
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
  }

  fs::path home() const { return root_.path() / "home"; }
  fs::path Novel() const {
    const fs::path novel = root_.path() / "novel.txt";
    if (!fs::exists(novel)) WriteAll(novel, "第一章 开头\n这是一篇很短的小说，只有几句话。\n她走进了书房。\n");
    return novel;
  }
  std::string Import() const { return "import '" + Novel().string() + "'"; }

  zerrin::test::TempFolder root_{"zerrin_folder_rule"};
};

TEST_F(FolderRuleTest, DeletingAndRebuildingTheBuildKeepsTheLibraryAndItsEdits) {
  const std::string data = "XDG_DATA_HOME='" + (root_.path() / "data").string() + "'";
  const fs::path folder = root_.path() / "data" / "zerrin";
  int status = -1;
  const std::string imported = Run(MakeBuild("old icon"), data, Import(), &status);
  ASSERT_EQ(status, 0) << imported;
  const fs::path chapter = folder / "藏书库" / "短篇" / "novel.xml";
  ASSERT_TRUE(fs::exists(chapter)) << imported;
  EXPECT_EQ(ReadAll(folder / "control" / "IMG" / "Icon" / "48.png"), "old icon") << "laid out from the template";
  EXPECT_FALSE(fs::exists(root_.path() / "build" / "zerrin" / "藏书库")) << "nothing is kept in the build";
  WriteAll(chapter, "an edited chapter");

  fs::remove_all(root_.path() / "build");
  const fs::path rebuilt = MakeBuild("new icon");
  WriteAll(root_.path() / "build" / "zerrin" / "control" / "IMG" / "Icon" / "128.png", "a new picture");
  const std::string listed = Run(rebuilt, data, "list 短篇", &status);
  EXPECT_EQ(status, 0) << listed;
  EXPECT_NE(listed.find("novel"), std::string::npos) << listed;
  EXPECT_EQ(ReadAll(chapter), "an edited chapter");
  EXPECT_EQ(ReadAll(folder / "control" / "IMG" / "Icon" / "48.png"), "old icon") << "what is there is never replaced";
  EXPECT_EQ(ReadAll(folder / "control" / "IMG" / "Icon" / "128.png"), "a new picture") << "what is new arrives";
}

TEST_F(FolderRuleTest, TheGivenFolderWinsElseTheUsersDataFolder) {
  const fs::path program = MakeBuild("icon");
  const fs::path given = root_.path() / "given", env = root_.path() / "env";
  const struct {
    const char* name;
    std::string environment, options;
    fs::path library;
  } rows[] = {
      {"XDG_DATA_HOME", "XDG_DATA_HOME='" + (root_.path() / "xdg").string() + "'", "", root_.path() / "xdg" / "zerrin"},
      {"no XDG_DATA_HOME", "", "", home() / ".local" / "share" / "zerrin"},
      {"a relative XDG_DATA_HOME is ignored", "XDG_DATA_HOME=relative", "", home() / ".local" / "share" / "zerrin"},
      {"ZERRIN_FOLDER", "ZERRIN_FOLDER='" + env.string() + "'", "", env},
      {"--folder before ZERRIN_FOLDER", "ZERRIN_FOLDER='" + env.string() + "'", "--folder '" + given.string() + "' ", given},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(home());
    fs::remove_all(given);
    fs::remove_all(env);
    int status = -1;
    const std::string out = Run(program, r.environment, r.options + Import(), &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(fs::exists(r.library / "藏书库" / "短篇" / "novel.xml")) << out;
    // A given folder is used as it is; only the user's own folder is laid out from the template.
    const bool given_folder = r.library == given || r.library == env;
    EXPECT_EQ(fs::exists(r.library / "control" / "IMG" / "Icon" / "48.png"), !given_folder);
    if (given_folder) {
      EXPECT_FALSE(fs::exists(home() / ".local")) << "the user's folder is left alone";
    }
  }
}

TEST_F(FolderRuleTest, AnInstalledProgramTakesItsTemplateFromShare) {
  const fs::path prefix = root_.path() / "usr";
  fs::create_directories(prefix / "bin");
  fs::copy_file(ZERRIN_EXECUTABLE, prefix / "bin" / "zerrin");
  WriteAll(prefix / "share" / "zerrin" / "control" / "Uni2Pinyin" / "Uni2Pinyin.DAT", "table");
  int status = -1;
  const std::string out = Run(prefix / "bin" / "zerrin", "", Import(), &status);
  EXPECT_EQ(status, 0) << out;
  const fs::path folder = home() / ".local" / "share" / "zerrin";
  EXPECT_EQ(ReadAll(folder / "control" / "Uni2Pinyin" / "Uni2Pinyin.DAT"), "table");
  EXPECT_TRUE(fs::exists(folder / "藏书库" / "短篇" / "novel.xml"));
  EXPECT_FALSE(fs::exists(prefix / "bin" / "control"));
}

// A library kept in the build folder by an older program comes along on the first start only:
// a book the reader deletes later does not come back.
TEST_F(FolderRuleTest, TheFirstStartCarriesOverALibraryKeptInTheBuild) {
  const fs::path program = MakeBuild("icon");
  WriteAll(root_.path() / "build" / "zerrin" / "藏书库" / "旧书" / "0001_第一章.xml", "chapter");
  const fs::path library = home() / ".local" / "share" / "zerrin" / "藏书库";
  int status = -1;
  const std::string listed = Run(program, "", "list", &status);
  EXPECT_NE(listed.find("旧书"), std::string::npos) << listed;
  EXPECT_EQ(ReadAll(library / "旧书" / "0001_第一章.xml"), "chapter");
  fs::remove_all(library / "旧书");
  Run(program, "", "list", &status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(fs::exists(library / "旧书"));
}

}  // namespace
