// Names from an update never leave the program folder: package paths of the list and entry
// names of a package's archive.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/process_stamp.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"
#include "update/package_install.h"
#include "update/package_move.h"
#include "update/package_path.h"
#include "update/package_unpack.h"
#include "update/zip_fixture.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

// Either separator is accepted, and the result uses /.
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

// Each entry is refused for its own reason: climbing with .., a leading / or \, a drive letter
// with or without a separator, . or empty components, a trailing separator, control characters, a
// colon naming a stream, or too much length.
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
  // The length limit counts UTF-8 bytes: each 书 takes three, so 85 of them make 255 and pass,
  // while 86 make 258 and fail, as do 256 ASCII letters.
  EXPECT_TRUE(SafeRelativePath(std::u16string(85, u'书')));  // 255 bytes fit
}

// The flag says the name is marked UTF-8. Unmarked names still read as UTF-8 when valid; otherwise
// they are decoded from the ANSI code page, which is how the third case encodes them.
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

// The target stands for IMG/背景 inside a program folder where 古风/1.png is already installed as
// "installed". Staging and the archive sit outside that folder, so a snapshot of program shows
// only what reaches the target.
class UnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(target_ / "古风");
    ASSERT_TRUE(WriteFileAtomic(FromPath(target_ / "古风" / "1.png"), "installed"));
    fs::create_directories(staging_);
  }
  // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
  // returning void.
  Status Unpack(const std::vector<test::FixtureEntry>& entries) {
    EXPECT_TRUE(WriteFileAtomic(FromPath(archive_), test::MakeZip(entries)));
    return UnpackPackage(archive_, staging_, target_);
  }

  test::TempFolder temp_{"zerrin_unpack"};
  fs::path target_ = temp_.path() / "program" / "IMG" / "背景";
  fs::path staging_ = temp_.path() / "staging";
  fs::path archive_ = temp_.path() / "package.zip";
};

// The existing file is replaced, and the subfolder 子, named only through a file path, is created.
TEST_F(UnpackTest, WholeArchiveMovesIntoPlaceReplacingFiles) {
  ASSERT_TRUE(Unpack({{"古风/", ""}, {"古风/1.png", "new"}, {"古风/子/说明.txt", "说明"}}));
  EXPECT_EQ(*ReadFileBytes(FromPath(target_ / "古风" / "1.png")), "new");
  EXPECT_EQ(*ReadFileBytes(FromPath(target_ / "古风" / "子" / "说明.txt")), "说明");
}

TEST_F(UnpackTest, HostileEntriesRefuseTheWholeArchiveBeforeAnythingIsWritten) {
  const std::map<std::string, std::string> before = Snapshot(temp_.path() / "program");
  // The third field makes a symbolic link whose content is its target; the fourth declares a size
  // far beyond the five bytes actually stored.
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
    // The refusal names the offending entry as written in the archive.
    EXPECT_NE(s.error().message.find(Utf8ToWide(hostile.name)), std::u16string::npos) << label;
    EXPECT_EQ(Snapshot(temp_.path() / "program"), before) << label;
    // Staging must be left empty too, so a later start finds nothing half-unpacked.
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
  // Halving the archive drops its end; this must be classed as Damaged, like a bad checksum, and
  // not as a write failure.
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
  // 1.png comes first and could be moved, but the folder standing where 2.png goes is found
  // beforehand, so 1.png keeps "installed".
  const Status s = Unpack({{"古风/1.png", "new"}, {"古风/2.png", "two"}});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::WriteFailed);
  EXPECT_EQ(Snapshot(temp_.path() / "program"), before);
}

TEST(PlanUnpack, LimitsOnTotalSizeAndEntryCount) {
  const UnpackLimits limits{.maxUnpackedBytes = 100, .maxEntries = 2};
  // 60 + 40 = 100 equals maxUnpackedBytes and passes; 60 + 41 = 101 is over the limit, and three
  // entries exceed maxEntries of 2.
  EXPECT_TRUE(PlanUnpack({{"a", false, 60}, {"b", false, 40}}, limits));
  const Result<std::vector<PlannedEntry>> tooBig = PlanUnpack({{"a", false, 60}, {"b", false, 41}}, limits);
  ASSERT_FALSE(tooBig);
  EXPECT_EQ(tooBig.error().code, ErrorCode::Refused);
  EXPECT_FALSE(PlanUnpack({{"a"}, {"b"}, {"c"}}, limits));
  EXPECT_FALSE(PlanUnpack({{"a", false, 1ull << 30}}));  // the default limits refuse 1 GB
}

// An update brings program data; what is the user's or the program's own is refused, whether
// a list row or an archive entry names it, and whatever folder the archive unpacks into.
TEST(ProtectedTarget, SettingsColoursBookmarksCacheLibraryAndTheProgramAreRefused) {
  // Matching ignores case and uses the folder joined with the entry, so near names such as
  // preSet.ini.txt, zerrin-说明.txt and 藏书库.png pass, and control/IMG counts as ordinary data.
  const struct {
    std::u16string folder;  // where the archive unpacks, relative to the program folder
    std::string entry;
    bool refused;
  } cases[] = {
      {u"", "control/preSet.ini", true},
      {u"control", "preSet.ini", true},
      {u"", "Control/PRESET.INI", true},
      {u"", "zerrin", true},
      {u"", "zerrin-desktop", true},
      {u"", "control/Color.xml", true},
      {u"", "control/bookmark.txt", true},
      {u"", "control/TempUpdate.txt", true},
      {u"control", "SearchCache/0001.idx", true},
      {u"", "藏书库/书/0001_一.xml", true},
      {u"藏书库", "书/0001_一.xml", true},
      {u"", "control/IMG/背景/默认/1.jpg", false},
      {u"control/Uni2Pinyin", "Uni2Pinyin.DAT", false},
      {u"", "zerrin-说明.txt", false},
      {u"control", "preSet.ini.txt", false},
      {u"IMG", "藏书库.png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.folder) + " | " + c.entry);
    // A 4-byte entry is far below every limit, so any refusal comes from the target alone.
    const Result<std::vector<PlannedEntry>> plan = PlanUnpack({{c.entry, false, 4}}, {}, c.folder);
    ASSERT_EQ(!plan, c.refused);
    if (c.refused) {
      EXPECT_EQ(plan.error().code, ErrorCode::Refused);
      EXPECT_NE(plan.error().message.find(u"不能改写"), std::u16string::npos) << WideToUtf8(plan.error().message);
    }
  }
}

// The expected modes keep only the 0755 bits and add owner write, with 0 taken as 0644: 04755
// loses set-uid, 0666 loses group and other write, and 0444 gains owner write.
TEST_F(UnpackTest, FileModesAreKeptWithoutSetUidOrWritesByOthers) {
  const struct {
    const char* name;
    std::uint32_t given;
    fs::perms expected;
  } cases[] = {
      {"古风/plain.png", 0, fs::perms(0644)},
      {"古风/tool.sh", 0755, fs::perms(0755)},
      {"古风/private.dat", 0600, fs::perms(0600)},
      {"古风/setuid", 04755, fs::perms(0755)},
      {"古风/everyone.txt", 0666, fs::perms(0644)},
      {"古风/readonly.txt", 0444, fs::perms(0644)},  // the owner may always replace it later
  };
  std::vector<test::FixtureEntry> entries;
  // The last field is the mode stored with the entry.
  for (const auto& c : cases) entries.push_back({c.name, "x", false, {}, false, c.given});
  ASSERT_TRUE(Unpack(entries));
  for (const auto& c : cases)
    EXPECT_EQ(fs::status(target_ / fs::u8path(c.name)).permissions(), c.expected) << c.name;
}

// A staging folder whose installing process is gone is removed at the next start, however
// young; its journal, if any, is carried out first. One whose process runs is left alone.
TEST(StagingFolders, ThoseOfDeadInstallsAreFinishedAndRemoved) {
  test::TempFolder program("zerrin_staging");
  const std::string dead = "999999999 1";  // no such process
  // Each staging folder holds files/IMG/a.png and, when an owner is given, an owner file holding
  // that process stamp.
  const auto make = [&](const char* name, const std::optional<std::string>& owner) {
    fs::create_directories(program.path() / name / "files" / "IMG");
    ASSERT_TRUE(WriteFileAtomic(FromPath(program.path() / name / "files" / "IMG" / "a.png"), "new"));
    if (owner) {
      ASSERT_TRUE(WriteFileAtomic(FromPath(program.path() / name / "owner"), *owner));
    }
  };
  make(".update-AbC123", dead);                   // died while unpacking
  make(".update-XyZ789", CurrentProcessStamp());  // an install going on
  make(".update-Jrn456", dead);                   // died during the moves: a journal
  // The journal's first line is the target root and the rest name staged files to move. Carrying
  // it out puts a.png under target/IMG; moved.png is listed but no longer staged, so it is not
  // recreated.
  ASSERT_TRUE(WriteFileAtomic(FromPath(program.path() / ".update-Jrn456" / "journal"),
                              (program.path() / "target").string() + "\nIMG/a.png\nIMG/moved.png\n"));
  make(".update-NoOwn1", std::nullopt);           // no owner yet: young, left alone
  make(".update-NoOwn2", std::nullopt);           // no owner and old: abandoned
  // Dating the folder an hour back makes it old enough to count as abandoned; NoOwn1 keeps its
  // fresh time and stays.
  fs::last_write_time(program.path() / ".update-NoOwn2", fs::file_time_type::clock::now() - std::chrono::hours(1));
  make(".update-old", dead);                      // not a name an install makes
  // A plain file with a staging-like name is not treated as a staging folder.
  std::ofstream(program.path() / ".update-Qrs456") << "a file, not a folder";

  // The count is of folders removed: AbC123, Jrn456 and NoOwn2.
  EXPECT_EQ(TidyStagingFolders(program.folder()), 3);
  for (const char* gone : {".update-AbC123", ".update-Jrn456", ".update-NoOwn2"})
    EXPECT_FALSE(fs::exists(program.path() / gone)) << gone;
  for (const char* kept : {".update-XyZ789", ".update-NoOwn1", ".update-old", ".update-Qrs456"})
    EXPECT_TRUE(fs::exists(program.path() / kept)) << kept;
  EXPECT_EQ(ReadFileBytes(FromPath(program.path() / "target" / "IMG" / "a.png")), "new");
  EXPECT_FALSE(fs::exists(program.path() / "target" / "IMG" / "moved.png"));  // moved before the crash
}

}  // namespace
}  // namespace zerrin
