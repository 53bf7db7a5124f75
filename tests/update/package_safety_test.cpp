// Names from an update never leave the program folder: package paths of the list and entry
// names of a package's archive.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"
#include "update/package_install.h"
#include "update/package_path.h"
#include "update/package_unpack.h"
#include "update/zip_fixture.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

TEST(SafeRelativePath, AcceptsPlainRelativePathsWithEitherSeparator) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"IMG\\背景\\古风.zip", u"IMG/背景/古风.zip"},
      {u"control/Uni2Pinyin/Uni2Pinyin.DAT", u"control/Uni2Pinyin/Uni2Pinyin.DAT"},
      {u"a..b\\...x", u"a..b/...x"},  // dots inside a name are only dots
      {u"x.zip", u"x.zip"},
  };
  for (const auto& [name, expected] : cases) {
    Result<std::u16string> r = SafeRelativePath(name);
    ASSERT_TRUE(r) << WideToUtf8(name);
    EXPECT_EQ(*r, expected);
  }
}

TEST(SafeRelativePath, RefusesEveryWayOut) {
  const std::u16string hostile[] = {
      u"../x", u"..\\x", u"/etc/x", u"\\etc\\x", u"C:\\x", u"C:x", u"IMG\\..\\..\\x", u"IMG/../x",
      u"IMG\\.\\x", u"IMG\\\\x", u"IMG\\", u"", u"..", u"x\\..", std::u16string(u"a\0b", 3), u"a\nb",
      u"file.txt:stream", std::u16string(256, u'a'), std::u16string(86, u'书'),  // 258 bytes
  };
  for (const std::u16string& name : hostile) {
    Result<std::u16string> r = SafeRelativePath(name);
    ASSERT_FALSE(r) << WideToUtf8(name);
    EXPECT_EQ(r.error().code, ErrorCode::Refused);
  }
  EXPECT_TRUE(SafeRelativePath(std::u16string(85, u'书')));  // 255 bytes fit
}

TEST(ZipEntryName, Utf8WhenMarkedOrValidElseTheChineseCodePage) {
  EXPECT_EQ(ZipEntryName("古风/1.png", true), u"古风/1.png");
  EXPECT_EQ(ZipEntryName("古风/1.png", false), u"古风/1.png");
  EXPECT_EQ(ZipEntryName(EncodeText(u"古风/说明.txt", CodePage::Ansi), false), u"古风/说明.txt");
}

// Every file under `root` with its content.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    files[name] = e.is_regular_file() ? ReadFileBytes(FromPath(e.path())).value_or("?") : "<folder>";
  }
  return files;
}

class UnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(target_ / "古风");
    ASSERT_TRUE(WriteFileAtomic(FromPath(target_ / "古风" / "1.png"), "installed"));
    fs::create_directories(staging_);
  }
  Status Unpack(const std::vector<test::FixtureEntry>& entries) {
    EXPECT_TRUE(WriteFileAtomic(FromPath(archive_), test::MakeZip(entries)));
    return UnpackPackage(archive_, staging_, target_);
  }

  test::TempFolder temp_{"zerrin_unpack"};
  fs::path target_ = temp_.path() / "program" / "IMG" / "背景";
  fs::path staging_ = temp_.path() / "staging";
  fs::path archive_ = temp_.path() / "package.zip";
};

TEST_F(UnpackTest, WholeArchiveMovesIntoPlaceReplacingFiles) {
  ASSERT_TRUE(Unpack({{"古风/", ""}, {"古风/1.png", "new"}, {"古风/子/说明.txt", "说明"}}));
  EXPECT_EQ(*ReadFileBytes(FromPath(target_ / "古风" / "1.png")), "new");
  EXPECT_EQ(*ReadFileBytes(FromPath(target_ / "古风" / "子" / "说明.txt")), "说明");
}

TEST_F(UnpackTest, HostileEntriesRefuseTheWholeArchiveBeforeAnythingIsWritten) {
  const std::map<std::string, std::string> before = Snapshot(temp_.path() / "program");
  const std::vector<std::pair<const char*, test::FixtureEntry>> cases = {
      {"parent", {"../x", "evil"}},
      {"absolute", {"/etc/x", "evil"}},
      {"drive letter", {"C:\\x", "evil"}},
      {"backslash parent", {"IMG\\..\\..\\x", "evil"}},
      {"parent inside", {"古风/../../../x", "evil"}},
      {"symbolic link", {"古风/link", "/etc/passwd", true}},
      {"1 GB declared", {"古风/big.bin", "small", false, 1u << 30}},
  };
  for (const auto& [label, hostile] : cases) {
    // A good entry first: it must not be written either.
    const Status s = Unpack({{"古风/1.png", "new"}, {"古风/ok.txt", "ok"}, hostile});
    ASSERT_FALSE(s) << label;
    EXPECT_EQ(s.error().code, ErrorCode::Refused) << label;
    EXPECT_NE(s.error().message.find(Utf8ToWide(hostile.name)), std::u16string::npos) << label;
    EXPECT_EQ(Snapshot(temp_.path() / "program"), before) << label;
    EXPECT_TRUE(fs::is_empty(staging_)) << label;
    EXPECT_FALSE(fs::exists(temp_.path() / "x")) << label;
  }
}

TEST_F(UnpackTest, DamagedEntryOrArchiveLeavesTheInstalledFilesAsTheyWere) {
  const std::map<std::string, std::string> before = Snapshot(temp_.path() / "program");
  const Status badChecksum = Unpack({{"古风/1.png", "new"}, {"古风/2.png", "two", false, {}, true}});
  ASSERT_FALSE(badChecksum);
  EXPECT_EQ(badChecksum.error().code, ErrorCode::Damaged);
  EXPECT_EQ(Snapshot(temp_.path() / "program"), before);

  // Cut off before its directory: no archive at all.
  std::string zip = test::MakeZip({{"古风/1.png", "new"}});
  zip.resize(zip.size() / 2);
  ASSERT_TRUE(WriteFileAtomic(FromPath(archive_), zip));
  const Status cut = UnpackPackage(archive_, staging_, target_);
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().code, ErrorCode::Damaged);
  EXPECT_EQ(Snapshot(temp_.path() / "program"), before);
}

TEST_F(UnpackTest, AFolderWhereAFileGoesStopsTheMoveBeforeItStarts) {
  fs::create_directories(target_ / "古风" / "2.png");
  const std::map<std::string, std::string> before = Snapshot(temp_.path() / "program");
  const Status s = Unpack({{"古风/1.png", "new"}, {"古风/2.png", "two"}});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::WriteFailed);
  EXPECT_EQ(Snapshot(temp_.path() / "program"), before);
}

TEST(PlanUnpack, LimitsOnTotalSizeAndEntryCount) {
  const UnpackLimits limits{.maxUnpackedBytes = 100, .maxEntries = 2};
  EXPECT_TRUE(PlanUnpack({{"a", false, 60}, {"b", false, 40}}, limits));
  const Result<std::vector<PlannedEntry>> tooBig = PlanUnpack({{"a", false, 60}, {"b", false, 41}}, limits);
  ASSERT_FALSE(tooBig);
  EXPECT_EQ(tooBig.error().code, ErrorCode::Refused);
  EXPECT_FALSE(PlanUnpack({{"a"}, {"b"}, {"c"}}, limits));
  EXPECT_FALSE(PlanUnpack({{"a", false, 1ull << 30}}));  // the default limits refuse 1 GB
}

TEST(StagingFolders, OnlyOldOnesOfBrokenOffInstallsAreRemoved) {
  test::TempFolder program("zerrin_staging");
  namespace fs = std::filesystem;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const auto make = [&](const char* name, bool aged) {
    fs::create_directories(program.path() / name / "IMG");
    std::ofstream(program.path() / name / "IMG" / "a.png") << "x";
    if (aged) fs::last_write_time(program.path() / name, old);
  };
  make(".update-AbC123", true);   // left by a crash
  make(".update-XyZ789", false);  // an install going on
  make(".update-old", true);      // not a name an install makes
  make("IMG", true);
  std::ofstream(program.path() / ".update-Qrs456") << "a file, not a folder";
  fs::last_write_time(program.path() / ".update-Qrs456", old);

  EXPECT_EQ(RemoveStaleStagingFolders(program.folder(), std::chrono::hours(1)), 1);
  EXPECT_FALSE(fs::exists(program.path() / ".update-AbC123"));
  for (const char* kept : {".update-XyZ789", ".update-old", "IMG", ".update-Qrs456"})
    EXPECT_TRUE(fs::exists(program.path() / kept)) << kept;
}

}  // namespace
}  // namespace zerrin
