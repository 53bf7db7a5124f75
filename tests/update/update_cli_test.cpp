// `zerrin update` against servers on 127.0.0.1, in a fresh program folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/profile_file.h"
#include "platform/wide_string.h"
#include "run_zerrin.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "update/zip_fixture.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;
using test::Zerrin;

// Each test gets a fresh temporary folder holding a web root (www_) served by a local HTTP server
// and an empty program folder. SetUp puts the update list under down/Ombrel and the package files
// directly under down/, where an install fetches them by file name.
class UpdateCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(www_ / "down" / "Ombrel");
    fs::create_directories(program_ / "control");
    // The list is in the ANSI code page with CRLF ends: a version line, then the download page,
    // shown up to its first "-", then "kind-path" rows. Kind 0 is offered while its target is
    // missing, kind 1 always, kind 2 never, so --check shows three numbered rows.
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "Ombrel" / "TempUpdate.txt"),
                                EncodeText(u"1-2\r\nhttps://pan.example.cn/s/abc-x\r\n0-IMG\\背景\\古风.zip\r\n"
                                           u"1-control\\说明.txt\r\n2-x.zip\r\n",
                                           CodePage::Ansi)));
    // The zip unpacks beside its listed path: entry 古风/1.png lands in IMG\背景\古风\1.png.
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "古风.zip"), test::MakeZip({{"古风/1.png", "picture"}})));
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "说明.txt"), "说明"));
  }
  // Builds the full command line; the folder is single-quoted so a path with spaces stays one
  // argument.
  std::string Run(const std::string& args) const { return "--folder '" + program_.string() + "' update " + args; }
  // Writes Update/Server into control/preSet.ini, the server a run uses when no --server is given.
  void SetServerInSettings(const std::u16string& server) {
    ProfileFile settings(FromPath(program_ / "control" / "preSet.ini"));
    settings.Set(u"Update", u"Server", server);
    ASSERT_TRUE(settings.Save());
  }

  test::TempFolder temp_{"zerrin_update_cli"};
  fs::path www_ = temp_.path() / "www";
  fs::path program_ = temp_.path() / "program";
};

TEST_F(UpdateCliTest, CheckListsNumberedRowsAndInstallActsOnOne) {
  test::LocalHttpServer server(www_);
  // The settings name a server that is not there; --server wins for the run.
  SetServerInSettings(u"https://127.0.0.1:1");
  const std::string flag = "--server " + server.Url("") + " ";

  // The first check downloads and keeps the list; rows are numbered from 0, and row 0 is the
  // download page.
  const test::Outcome check = Zerrin(Run(flag + "--check"));
  ASSERT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out,
            "0\t从网盘进行下载\thttps://pan.example.cn/s/abc\n"
            "1\tIMG\\背景\\古风.zip\n"
            "2\tcontrol\\说明.txt\n");

  // Row 1 is unpacked in place, and the downloaded .zip itself is not left in the program folder.
  const test::Outcome install = Zerrin(Run(flag + "--install 1"));
  ASSERT_EQ(install.status, 0) << install.out;
  EXPECT_EQ(*ReadFileBytes(FromPath(program_ / "IMG" / "背景" / "古风" / "1.png")), "picture");
  EXPECT_FALSE(fs::exists(program_ / "IMG" / "背景" / "古风.zip"));

  // Row 0 installs nothing; it only prints the download page.
  EXPECT_EQ(Zerrin(Run(flag + "--install 0")).out, "https://pan.example.cn/s/abc\n");
  // Now that IMG\背景\古风 exists, the kind-0 row drops out and the numbers close up, so
  // control\说明.txt moves from row 2 to row 1; row numbers belong to the latest check, and 7 lies
  // past both rows.
  const test::Outcome again = Zerrin(Run(flag + "--check"));
  EXPECT_EQ(again.out, "0\t从网盘进行下载\thttps://pan.example.cn/s/abc\n1\tcontrol\\说明.txt\n");
  EXPECT_NE(Zerrin(Run(flag + "--install 7")).status, 0);

  // Without --server the settings' (dead) server is used: the old list is still shown.
  const test::Outcome dead = Zerrin(Run("--check"));
  // A failed fetch gives status 1 with the error printed, yet the list kept by the earlier check
  // is still listed.
  EXPECT_EQ(dead.status, 1);
  EXPECT_NE(dead.out.find("下载失败"), std::string::npos) << dead.out;
  EXPECT_NE(dead.out.find("1\tcontrol\\说明.txt"), std::string::npos) << dead.out;
}

TEST_F(UpdateCliTest, HttpsWithATrustedCertificateAndErrors) {
  // The certificate is self-signed, so without --ca-file the check is refused with status 1.
  const test::Certificate cert = test::MakeSelfSignedCertificate(temp_.path());
  test::LocalHttpServer server(www_, cert.certificate, cert.key);
  const std::string flag = "--server " + server.Url("") + " ";

  const test::Outcome refused = Zerrin(Run(flag + "--check"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("证书未通过验证"), std::string::npos) << refused.out;

  // The refused check kept no list, so an install fails even with the certificate trusted until a
  // check succeeds.
  const test::Outcome trusted = Zerrin(Run(flag + "--ca-file '" + cert.certificate.string() + "' --install 2"));
  EXPECT_EQ(trusted.status, 1);  // no list fetched yet
  const std::string withCa = flag + "--ca-file '" + cert.certificate.string() + "' ";
  // Once the check succeeds, row 2 is the kind-1 control\说明.txt, which lands as a plain file.
  ASSERT_EQ(Zerrin(Run(withCa + "--check")).status, 0);
  ASSERT_EQ(Zerrin(Run(withCa + "--install 2")).status, 0);
  EXPECT_EQ(*ReadFileBytes(FromPath(program_ / "control" / "说明.txt")), "说明");

  // This fresh program folder has no settings file, so without --server there is no source at all.
  const test::Outcome none = Zerrin(Run("--check"));
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("没有配置更新源"), std::string::npos) << none.out;
  // Status 2 is kept for a bad command (two actions at once, or none), apart from the status 1 of
  // a run that fails.
  EXPECT_EQ(Zerrin(Run("--check --install 1")).status, 2);
  EXPECT_EQ(Zerrin(Run("")).status, 2);
}

// `zerrin ARGS` started in the background with the test hook that pauses before each file of a
// package moves into place; its output is dropped.
pid_t StartPausedInstall(const std::vector<std::string>& args, int pauseMs) {
  // Forks and execs instead of calling Zerrin() so the test can kill the install midway; the pause
  // variable is set in the child before exec so only that process sees it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("ZERRIN_TEST_MOVE_PAUSE_MS", std::to_string(pauseMs).c_str(), 1);
    // Output goes to /dev/null so the child writes nothing into the test's own output.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    // execv needs a null-terminated array of char*; these point into args, which the child's copy
    // of memory keeps alive until exec. If exec fails, _exit(127) leaves without running the exit
    // handlers inherited from the test process.
    std::vector<char*> argv{const_cast<char*>(ZERRIN_EXECUTABLE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZERRIN_EXECUTABLE, argv.data());
    ::_exit(127);
  }
  // In the parent this is the child's id, or -1 when fork failed.
  return pid;
}

// SIGKILL gives the install no chance to tidy up; waitpid reaps the child, so once this returns
// nothing more is written to its files.
void KillHard(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Waits (up to 30 s) until `ready` holds; false when it never did.
bool WaitUntil(const std::function<bool()>& ready) {
  // 3000 polls 10 ms apart make the 30 s.
  for (int i = 0; i < 3000; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Reuses the base SetUp, then replaces the list so its only package is kind 1, which stays offered
// after it is installed and so can be installed again over an earlier copy.
class KilledInstallTest : public UpdateCliTest {
 protected:
  // With a 20 ms pause per file, 200 files keep the moves going for at least 4 s, a wide window
  // for the kill.
  static constexpr int kFiles = 200;

  void SetUp() override {
    UpdateCliTest::SetUp();
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "Ombrel" / "TempUpdate.txt"),
                                EncodeText(u"1-2\r\nhttps://pan.example.cn/s/abc-x\r\n1-IMG\\背景\\古风.zip\r\n",
                                           CodePage::Ansi)));
  }
  void ServePackage(const std::string& content) {
    std::vector<test::FixtureEntry> entries;
    // Every entry carries the same content, so FilesHolding can tell the old package from the new
    // one file by file.
    for (int i = 0; i < kFiles; ++i) entries.push_back({"古风/" + std::to_string(i) + ".png", content});
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "古风.zip"), test::MakeZip(entries)));
  }
  std::vector<std::string> InstallArgs(const test::LocalHttpServer& server) const {
    // The same command as Run, as separate argv entries for execv, so the folder needs no quoting.
    return {"--folder", program_.string(), "update", "--server", server.Url(""), "--install", "1"};
  }
  // How many of the package's files hold `content`.
  int FilesHolding(const std::string& content) const {
    int n = 0;
    for (int i = 0; i < kFiles; ++i)
      n += ReadFileBytes(FromPath(program_ / "IMG" / "背景" / "古风" / (std::to_string(i) + ".png"))) == content;
    return n;
  }
  // Staging folders sit directly in the program folder, named with the ".update-" prefix.
  std::vector<fs::path> StagingFolders() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(program_))
      if (e.path().filename().string().starts_with(".update-")) found.push_back(e.path());
    return found;
  }
};

// A package that replaces installed files moves by its journal: killed in the middle of the
// moves, the next start finishes them, so the new package is there whole.
TEST_F(KilledInstallTest, KilledDuringTheMovesTheNextStartFinishesThePackage) {
  test::LocalHttpServer server(www_);
  // The check keeps the list that --install 1 then reads.
  ASSERT_EQ(Zerrin(Run("--server " + server.Url("") + " --check")).status, 0);
  ServePackage("old");
  ASSERT_EQ(Zerrin(Run("--server " + server.Url("") + " --install 1")).status, 0);
  ASSERT_EQ(FilesHolding("old"), kFiles);

  ServePackage("new");
  const pid_t pid = StartPausedInstall(InstallArgs(server), 20);
  // Ten new files show that the moves have begun, while many are still to come.
  const bool moving = WaitUntil([&] { return FilesHolding("new") >= 10; });
  KillHard(pid);
  ASSERT_TRUE(moving) << "the install never started its moves";
  // Had all 200 moved before the kill, the recovery below would have nothing to finish.
  ASSERT_LT(FilesHolding("new"), kFiles) << "killed too late to test anything";
  // The cut-off install leaves exactly one staging folder, and its journal is what the next run
  // replays.
  ASSERT_EQ(StagingFolders().size(), 1u);
  EXPECT_TRUE(fs::exists(StagingFolders()[0] / "journal"));

  // The next start: any update command.
  ASSERT_EQ(Zerrin(Run("--server " + server.Url("") + " --check")).status, 0);
  // The replay moved the remaining files, and removed the staging folder when it was done.
  EXPECT_EQ(FilesHolding("new"), kFiles);
  EXPECT_TRUE(StagingFolders().empty());
}

// A package whose folder is new moves with one rename: killed just before it, nothing of the
// package is in place, and the next start removes the staging folder however young it is.
TEST_F(KilledInstallTest, KilledBeforeTheRenameOfANewFolderLeavesNothingAndTheNextStartTidiesUp) {
  test::LocalHttpServer server(www_);
  ASSERT_EQ(Zerrin(Run("--server " + server.Url("") + " --check")).status, 0);
  ServePackage("new");
  // A 60 s pause holds the child just before the single rename that would put the whole folder in
  // place.
  const pid_t pid = StartPausedInstall(InstallArgs(server), 60'000);
  // Unpacking is finished once the staging copy holds all 200 files.
  const bool unpacked = WaitUntil([&] {
    const std::vector<fs::path> staging = StagingFolders();
    if (staging.size() != 1 || !fs::exists(staging[0] / "files" / "古风")) return false;
    return std::distance(fs::directory_iterator(staging[0] / "files" / "古风"), fs::directory_iterator()) == kFiles;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last file closed, the pause begun
  KillHard(pid);
  ASSERT_TRUE(unpacked) << "the package was never unpacked";
  // Killed before the rename, the target does not exist at all, not even in part.
  EXPECT_FALSE(fs::exists(program_ / "IMG" / "背景" / "古风"));

  // This check removes the orphaned staging folder without renaming it; afterwards a plain install
  // works from scratch.
  ASSERT_EQ(Zerrin(Run("--server " + server.Url("") + " --check")).status, 0);
  EXPECT_TRUE(StagingFolders().empty());
  EXPECT_FALSE(fs::exists(program_ / "IMG" / "背景" / "古风"));
  ASSERT_EQ(Zerrin(Run("--server " + server.Url("") + " --install 1")).status, 0);
  EXPECT_EQ(FilesHolding("new"), kFiles);
}

}  // namespace
}  // namespace zerrin
