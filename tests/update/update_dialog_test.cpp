// The update dialog offscreen: its list, installing on a worker with progress and cancel, and
// what it tells the user.

#include "app/update_ui/web_update_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/test_environment.h"
#include "update/update_list.h"
#include "update/zip_fixture.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

// The tests register fake responses under URLs built from this server; the endless client ignores
// it.
constexpr char kServer[] = "https://updates.example.cn";

// Reports progress for as long as it is let go on, then gives up as a cancelled transfer.
class EndlessHttpClient final : public HttpClient {
 public:
  // Send always fails. Download reports 1024 bytes more of a 1 MiB total every 2 ms until the
  // progress callback returns false, then returns Cancelled.
  Result<HttpResponse> Send(const HttpRequest&, const HttpProgress&) override { return MakeError(ErrorCode::Network); }
  Status Download(const HttpRequest&, std::u16string_view, const HttpProgress& progress) override {
    for (std::uint64_t done = 0;; done += 1024) {
      ++reports;
      if (!progress(done, 1 << 20)) return MakeError(ErrorCode::Cancelled);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Atomic because the worker thread increments it while the test thread reads it.
  std::atomic<int> reports{0};
};

// fromStdU16String takes a std::u16string, so the view is copied first.
QString Text(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

class UpdateDialogTest : public ::testing::Test {
 protected:
  // Writes a list straight into the program folder: the version, the download page and one kind-0
  // package whose target is missing. These are the rows the tests expect.
  void SetUp() override {
    const std::u16string list = UpdateListPath(env_.programFolder());
    ASSERT_TRUE(CreateFolderPath(list));
    ASSERT_TRUE(WriteFileAtomic(list, EncodeText(u"1-2\nhttps://pan.example.cn/s/abc\n0-IMG\\背景\\古风.zip\n", CodePage::Ansi)));
  }
  // The source factory captures the server by value, and an empty server leads to the no-source
  // case. The dialog runs its check at once, so its rows are in place on return.
  std::unique_ptr<CCWebUpdatePrjDlg> Dialog(const Environment& env, std::u16string server = Utf8ToWide(kServer)) {
    auto dlg = std::make_unique<CCWebUpdatePrjDlg>(env, [server] { return MakeUpdateSource(server); });
    dlg->OnCommand(CCWebUpdatePrjDlg::kCheck);
    return dlg;
  }
  QStringList Rows(const CCWebUpdatePrjDlg& dlg) {
    QStringList rows;
    for (int i = 0; i < dlg.list().count(); ++i) rows << dlg.list().item(i)->text();
    return rows;
  }
  bool InstallRow(CCWebUpdatePrjDlg& dlg, int row) {
    // The spy is created before the command so a finish signalled during it is not missed. The
    // result is the signal's first argument, and it is false if no signal came within 10 s.
    QSignalSpy finished(&dlg, &CCWebUpdatePrjDlg::installFinished);
    dlg.list().setCurrentRow(row);
    dlg.OnCommand(CCWebUpdatePrjDlg::kInstall);
    EXPECT_TRUE(finished.wait(10'000));
    return !finished.isEmpty() && finished.front().front().toBool();
  }

  test::TestEnvironment env_{"zerrin_update_dlg"};
};

TEST_F(UpdateDialogTest, ListsTheOfferAndInstallsTheChosenPackage) {
  env_.http().RespondOk(std::string(kServer) + "/down/%E5%8F%A4%E9%A3%8E.zip",
                        test::MakeZip({{"古风/1.png", "picture"}}));
  auto dlg = Dialog(env_.env());
  // Row 0 is the download-page entry and carries an icon; row 1 is the kind-0 package.
  EXPECT_EQ(Rows(*dlg), (QStringList{Text(kDownloadPageEntry), QStringLiteral("IMG\\背景\\古风.zip")}));
  EXPECT_FALSE(dlg->list().item(0)->icon().isNull());

  ASSERT_TRUE(InstallRow(*dlg, 1));
  EXPECT_EQ(*ReadFileBytes(env_.programFolder() + u"IMG/背景/古风/1.png"), "picture");
  EXPECT_EQ(dlg->status().text(), QStringLiteral("安装完成"));
  EXPECT_EQ(dlg->progress().value(), 100);
  EXPECT_TRUE(env_.messages().entries().empty());

  // The download-page row opens the page; the rebuilt list no longer offers the package.
  dlg->list().setCurrentRow(0);
  dlg->OnCommand(CCWebUpdatePrjDlg::kInstall);
  ASSERT_EQ(env_.shell().calls().size(), 1u);
  EXPECT_EQ(env_.shell().calls()[0].target, u"https://pan.example.cn/s/abc");
  // The install created the package's target, so the new check drops that kind-0 row.
  dlg->OnCommand(CCWebUpdatePrjDlg::kCheck);
  EXPECT_EQ(Rows(*dlg), QStringList{Text(kDownloadPageEntry)});
}

TEST_F(UpdateDialogTest, FailedDownloadSaysSoAndWritesNothing) {
  env_.http().Respond(std::string(kServer) + "/down/%E5%8F%A4%E9%A3%8E.zip", HttpResponse{404, {}, "not here"});
  auto dlg = Dialog(env_.env());
  EXPECT_FALSE(InstallRow(*dlg, 1));
  ASSERT_EQ(env_.messages().texts().size(), 1u);
  // rfind at position 0 is a starts-with test.
  EXPECT_EQ(env_.messages().texts()[0].rfind(u"下载失败", 0), 0u);
  EXPECT_FALSE(fs::exists(env_.folder().path() / "IMG"));
}

TEST_F(UpdateDialogTest, WithoutAServerItSaysNoSourceIsConfiguredAndFetchesNothing) {
  auto dlg = Dialog(env_.env(), u"");
  EXPECT_EQ(dlg->status().text(), Text(kNoUpdateSource));
  dlg->list().setCurrentRow(1);
  dlg->OnCommand(CCWebUpdatePrjDlg::kInstall);
  EXPECT_EQ(env_.messages().texts(), std::vector<std::u16string>{kNoUpdateSource});
  EXPECT_TRUE(env_.http().requests().empty());
}

TEST_F(UpdateDialogTest, StaysResponsiveWhileDownloadingAndCancels) {
  EndlessHttpClient endless;
  // The same environment as env_, but with the endless client in place of the fake one.
  const Environment env{env_.files(), env_.clock(), env_.clipboard(), env_.shell(), endless,
                        env_.speech(), env_.messages(), env_.programFolder()};
  auto dlg = Dialog(env);
  QSignalSpy finished(dlg.get(), &CCWebUpdatePrjDlg::installFinished);
  dlg->list().setCurrentRow(1);
  dlg->OnCommand(CCWebUpdatePrjDlg::kInstall);
  ASSERT_TRUE(dlg->downloading());

  // The event loop runs and shows the worker's progress while the download goes on.
  QElapsedTimer timer;
  timer.start();
  while (dlg->progress().value() < 2 && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(dlg->progress().value(), 2);
  EXPECT_TRUE(dlg->status().text().startsWith(QStringLiteral("Downloaded ")));
  EXPECT_TRUE(dlg->status().text().endsWith(QStringLiteral(" of 1.00 MB"))) << dlg->status().text().toStdString();
  dlg->OnCommand(CCWebUpdatePrjDlg::kCheck);  // ignored while busy
  EXPECT_TRUE(dlg->downloading());

  // After this, the worker's next progress callback returns false and the download ends as
  // cancelled.
  dlg->CancelDownload();
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_FALSE(finished.front().front().toBool());
  EXPECT_FALSE(dlg->downloading());
  EXPECT_TRUE(env_.messages().entries().empty());  // a cancel is no error
  EXPECT_FALSE(fs::exists(env_.folder().path() / "IMG"));
}

TEST_F(UpdateDialogTest, ClosingDuringADownloadStopsTheWorker) {
  EndlessHttpClient endless;
  const Environment env{env_.files(), env_.clock(), env_.clipboard(), env_.shell(), endless,
                        env_.speech(), env_.messages(), env_.programFolder()};
  auto dlg = Dialog(env);
  dlg->list().setCurrentRow(1);
  dlg->OnCommand(CCWebUpdatePrjDlg::kInstall);
  ASSERT_TRUE(dlg->downloading());
  while (endless.reports < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  dlg.reset();  // cancels and joins the worker
  const int reports = endless.reports;
  // A running worker would add about 25 reports in 50 ms, so an unchanged count shows it has
  // stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  QApplication::processEvents();  // progress posted before the end goes nowhere
  EXPECT_EQ(endless.reports, reports);
}

}  // namespace
}  // namespace zerrin
