// Fetching the list and installing packages from a real server on 127.0.0.1 (HTTPS with a
// certificate made for the test, and plain HTTP where the address says so).

#include "update/package_install.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/code_page.h"
#include "platform/curl_http_client.h"
#include "platform/file_system.h"
#include "platform/file_system_port.h"
#include "platform/wide_string.h"
#include "support/fake_http_client.h"
#include "support/local_http_server.h"
#include "support/loopback_port.h"
#include "support/temp_folder.h"
#include "update/update_check.h"
#include "update/update_list.h"
#include "update/update_list_sample.h"
#include "update/zip_fixture.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

using test::kUpdateList;

// Maps each path under root, relative to it, to the file's bytes, "?" if unreadable, or
// "<folder>"; comparing two snapshots catches any added, removed or changed entry, including
// folders whose names start with a dot.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    files[fs::relative(e.path(), root).string()] =
        e.is_regular_file() ? ReadFileBytes(FromPath(e.path())).value_or("?") : "<folder>";
  }
  return files;
}

// Each test gets its own temporary folder holding a served web root www, a program folder and a
// self-signed certificate; requests go through the real curl client, not a fake.
class InstallTest : public ::testing::Test {
 protected:
  // The web root mirrors the server layout: the list sits under down/Ombrel and packages sit
  // directly under down. The program folder starts with an old Uni2Pinyin.DAT so that installing
  // it visibly replaces the content.
  void SetUp() override {
    fs::create_directories(www_ / "down" / "Ombrel");
    fs::create_directories(program_ / "control" / "Uni2Pinyin");
    Serve("Ombrel/TempUpdate.txt", EncodeText(kUpdateList, CodePage::Ansi));
    Serve("古风.zip", test::MakeZip({{"古风/", ""}, {"古风/1.png", "picture"}, {"古风/说明.txt", "说明"}}));
    Serve("Uni2Pinyin.DAT", "new table");
    ASSERT_TRUE(WriteFileAtomic(Program(u"control/Uni2Pinyin/Uni2Pinyin.DAT"), "old table"));
  }
  // Turns the UTF-8 name into the wide form and then into a filesystem path, so Chinese names land
  // correctly under www/down.
  void Serve(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / ToPath(Utf8ToWide(name))), bytes));
  }
  std::u16string Program(std::u16string_view name) const { return folder() + std::u16string(name); }
  std::u16string folder() const { return FromPath(program_) + u"/"; }
  // Builds a source from the server's base address that trusts the test's own certificate; the
  // dereference relies on MakeUpdateSource accepting that address.
  UpdateSource Trusting(const test::LocalHttpServer& server) const {
    return *MakeUpdateSource(Utf8ToWide(server.Url("")), FromPath(cert_.certificate));
  }
  // Installs one package into the program folder with an empty progress callback and the given
  // limits.
  Status Install(const UpdateSource& source, std::u16string_view path, const UpdateLimits& limits = {}) {
    return InstallPackage(http_, {source, folder(), std::u16string(path)}, {}, limits);
  }
  // Lists the packages the saved list file still offers; as the first test shows, an archive drops
  // out once its target exists.
  std::vector<std::u16string> Offered() { return CheckForUpdates(files_, folder()).packages; }

  // Members start in declaration order: temp_ must exist before www_, program_ and cert_ are
  // derived from its path, and the certificate files are written inside it.
  test::TempFolder temp_{"zerrin_install"};
  fs::path www_ = temp_.path() / "www";
  fs::path program_ = temp_.path() / "program";
  test::Certificate cert_ = test::MakeSelfSignedCertificate(temp_.path());
  CurlHttpClient http_;
  LocalFileSystem files_;
};

TEST_F(InstallTest, ListIsFetchedAndAZipPackageIsUnpackedIntoItsFolderAndNotKept) {
  test::LocalHttpServer server(www_, cert_.certificate, cert_.key);
  const UpdateSource source = Trusting(server);
  // Confirms that this source goes over TLS, so the trusted certificate is what lets the fetch
  // through.
  ASSERT_EQ(source.server.rfind("https://", 0), 0u);
  const Status fetched = FetchUpdateList(http_, source, folder());
  ASSERT_TRUE(fetched) << WideToUtf8(fetched.error().message);
  EXPECT_EQ(*ReadFileBytes(UpdateListPath(folder())), EncodeText(kUpdateList, CodePage::Ansi));
  // Package paths keep the list's backslashes; the Uni2Pinyin file is offered even though an old
  // copy is already there.
  ASSERT_EQ(Offered(), (std::vector<std::u16string>{u"IMG\\背景\\古风.zip", u"control\\Uni2Pinyin\\Uni2Pinyin.DAT"}));

  // The callback receives the bytes done and the total and returns true to continue; keeping the
  // last value shows progress was reported with a nonzero count.
  std::uint64_t lastDone = 0;
  const Status installed = InstallPackage(http_, {source, folder(), u"IMG\\背景\\古风.zip"},
                                          [&](std::uint64_t done, std::uint64_t) {
                                            lastDone = done;
                                            return true;
                                          });
  ASSERT_TRUE(installed) << WideToUtf8(installed.error().message);
  EXPECT_GT(lastDone, 0u);
  EXPECT_EQ(*ReadFileBytes(Program(u"IMG/背景/古风/1.png")), "picture");
  EXPECT_EQ(*ReadFileBytes(Program(u"IMG/背景/古风/说明.txt")), "说明");
  EXPECT_FALSE(fs::exists(program_ / "IMG" / "背景" / "古风.zip"));
  // Only what the package holds is left: no archive, no staging folder.
  EXPECT_EQ(Snapshot(program_ / "IMG").size(), 4u);
  // Staging would sit directly in the program folder under a name starting with a dot, so this
  // loop checks that none is left.
  for (const auto& e : fs::directory_iterator(program_)) EXPECT_NE(e.path().filename().string()[0], '.');
  // Its target now exists, so it is no longer offered; the kind-1 package still is.
  EXPECT_EQ(Offered(), std::vector<std::u16string>{u"control\\Uni2Pinyin\\Uni2Pinyin.DAT"});

  // A plain file is downloaded and written over the existing copy, with no unpacking.
  ASSERT_TRUE(Install(source, u"control\\Uni2Pinyin\\Uni2Pinyin.DAT"));
  EXPECT_EQ(*ReadFileBytes(Program(u"control/Uni2Pinyin/Uni2Pinyin.DAT")), "new table");
}

TEST_F(InstallTest, FailuresReportAndLeaveTheProgramFolderAsItWas) {
  test::LocalHttpServer server(www_, cert_.certificate, cert_.key);
  const UpdateSource source = Trusting(server);
  // A first good install creates IMG/背景/古风; the next line marks 1.png, so any later archive that
  // rewrote it would show in the snapshot.
  ASSERT_TRUE(Install(source, u"IMG\\背景\\古风.zip"));
  ASSERT_TRUE(WriteFileAtomic(Program(u"IMG/背景/古风/1.png"), "installed"));
  // The second entry is built damaged while the first is valid, so only unpacking can find the
  // fault.
  Serve("damaged.zip", test::MakeZip({{"古风/1.png", "new"}, {"古风/2.png", "two", false, {}, true}}));
  // Unpacked into IMG/背景, ../../../evil climbs past IMG/背景 and the program folder to temp_/evil,
  // which the last check of the test looks for.
  Serve("evil.zip", test::MakeZip({{"古风/1.png", "new"}, {"../../../evil", "x"}}));
  // 4096 bytes, against the 1024-byte cap set below.
  Serve("huge.bin", std::string(4096, 'h'));
  Serve("preSet.ini", "[Update]\r\nServer=evil.example\r\n");
  Serve("zerrin", "#!/bin/sh\n");
  Serve("settings.zip", test::MakeZip({{"control/IMG/ok.png", "ok"}, {"control/preSet.ini", "evil"}}));
  Serve("program.zip", test::MakeZip({{"IMG/ok.png", "ok"}, {"zerrin", "evil"}}));
  Serve("cache.zip", test::MakeZip({{"SearchCache/a", "evil"}}));
  // Real copies of the protected files, so any overwrite would show in the snapshot.
  ASSERT_TRUE(WriteFileAtomic(Program(u"control/preSet.ini"), "the user's settings"));
  ASSERT_TRUE(WriteFileAtomic(Program(u"zerrin"), "the program"));
  UpdateLimits small;
  small.maxPackageBytes = 1024;

  struct Case {
    const char* label;
    std::u16string path;
    ErrorCode code;
    // Compared as a prefix, so the 404 and size-cap cases fix only the leading line and the rest
    // may carry detail.
    std::u16string messageStart;
    UpdateLimits limits{};
  };
  // The protected cases show that the check ignores case and covers archive entries as well as
  // list rows; control\cache.zip unpacks into control, so its SearchCache entry is refused.
  const Case cases[] = {
      {"damaged archive", u"IMG\\背景\\damaged.zip", ErrorCode::Damaged, u"更新包已损坏"},
      {"hostile entry", u"IMG\\背景\\evil.zip", ErrorCode::Refused, u"更新包中的文件路径不安全"},
      {"404", u"IMG\\missing.zip", ErrorCode::Protocol, u"下载失败\n"},
      {"404 plain file", u"control\\missing.txt", ErrorCode::Protocol, u"下载失败\n"},
      {"size cap", u"control\\huge.bin", ErrorCode::Refused, u"下载失败\n", small},
      {"settings row", u"control\\preSet.ini", ErrorCode::Refused, u"更新包不能改写设置文件"},
      {"settings row in other case", u"CONTROL\\preset.INI", ErrorCode::Refused, u"更新包不能改写设置文件"},
      {"program row", u"zerrin", ErrorCode::Refused, u"更新包不能改写程序本身"},
      {"archive with the settings", u"settings.zip", ErrorCode::Refused, u"更新包不能改写设置文件"},
      {"archive with the program", u"program.zip", ErrorCode::Refused, u"更新包不能改写程序本身"},
      {"archive into the cache", u"control\\cache.zip", ErrorCode::Refused, u"更新包不能改写搜索缓存"},
  };
  // Taken after all setup, this snapshot must still match after every failure, so a failed install
  // may leave neither partial files nor a staging folder in the program folder.
  const auto before = Snapshot(program_);
  for (const Case& c : cases) {
    const Status s = Install(source, c.path, c.limits);
    ASSERT_FALSE(s) << c.label;
    EXPECT_EQ(s.error().code, c.code) << c.label;
    EXPECT_EQ(s.error().message.rfind(c.messageStart, 0), 0u) << c.label << ": " << WideToUtf8(s.error().message);
    EXPECT_EQ(Snapshot(program_), before) << c.label;
  }
  EXPECT_FALSE(fs::exists(temp_.path() / "evil"));
}

TEST_F(InstallTest, HttpsServerMovingTheListOrAPackageToHttpIsRefused) {
  test::LocalHttpServer secure(www_, cert_.certificate, cert_.key);
  const fs::path plainRoot = temp_.path() / "plain";
  fs::create_directories(plainRoot);
  // The plain server serves a copy of the same files, so a followed redirect would succeed and be
  // noticed.
  fs::copy(www_, plainRoot, fs::copy_options::recursive);
  test::LocalHttpServer plain(plainRoot);
  // An existing list lets the test show that a refused fetch leaves it untouched.
  ASSERT_TRUE(WriteFileAtomic(UpdateListPath(folder()), "old list"));
  // Every address under this server answers with a redirect to the same path on the plain one.
  const UpdateSource moving = *MakeUpdateSource(Utf8ToWide(secure.MovedUrl(302, plain.Url(""))), FromPath(cert_.certificate));

  const Status fetched = FetchUpdateList(http_, moving, folder());
  ASSERT_FALSE(fetched);
  EXPECT_EQ(fetched.error().code, ErrorCode::Protocol);
  // The error names the plain address the redirect pointed to, which is the list's path on the
  // plain base.
  EXPECT_NE(fetched.error().message.find(Utf8ToWide(plain.Url("/down/Ombrel/TempUpdate.txt"))), std::u16string::npos)
      << WideToUtf8(fetched.error().message);
  EXPECT_EQ(*ReadFileBytes(UpdateListPath(folder())), "old list");

  const auto before = Snapshot(program_);
  // Both a zip package and a plain-file package are refused the same way.
  for (const char16_t* package : {u"IMG\\背景\\古风.zip", u"control\\Uni2Pinyin\\Uni2Pinyin.DAT"}) {
    const Status s = Install(moving, package);
    ASSERT_FALSE(s) << WideToUtf8(package);
    EXPECT_EQ(s.error().code, ErrorCode::Protocol);
  }
  EXPECT_EQ(Snapshot(program_), before);
  EXPECT_EQ(plain.Requests(), "");  // nothing was even asked of the plain server
}

TEST_F(InstallTest, UntrustedCertificateIsAClearDownloadErrorAndKeepsTheOldList) {
  test::LocalHttpServer server(www_, cert_.certificate, cert_.key);
  ASSERT_TRUE(WriteFileAtomic(UpdateListPath(folder()), "old list"));
  // No certificate is given, so the self-signed one is checked against the default trust and
  // fails.
  const UpdateSource untrusted = *MakeUpdateSource(Utf8ToWide(server.Url("")));

  const Status fetched = FetchUpdateList(http_, untrusted, folder());
  ASSERT_FALSE(fetched);
  EXPECT_EQ(fetched.error().code, ErrorCode::Protocol);
  EXPECT_EQ(fetched.error().message.rfind(u"下载失败\n服务器的证书未通过验证", 0), 0u) << WideToUtf8(fetched.error().message);
  EXPECT_EQ(*ReadFileBytes(UpdateListPath(folder())), "old list");

  const Status installed = Install(untrusted, u"IMG\\背景\\古风.zip");
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.error().message.find(u"证书"), std::u16string::npos);
  // The failed install creates nothing, not even the IMG folder.
  EXPECT_FALSE(fs::exists(program_ / "IMG"));
}

TEST_F(InstallTest, PlainHttpOnlyWhenTheAddressSaysSo) {
  test::LocalHttpServer server(www_);  // plain HTTP
  const std::string http = server.Url("");
  ASSERT_TRUE(FetchUpdateList(http_, *MakeUpdateSource(Utf8ToWide(http)), folder()));
  // The bare host means HTTPS, which this server does not speak.
  const std::string bare = http.substr(std::string("http://").size());
  const Status tls = FetchUpdateList(http_, *MakeUpdateSource(Utf8ToWide(bare)), folder());
  ASSERT_FALSE(tls);
  EXPECT_EQ(tls.error().code, ErrorCode::Protocol);
}

TEST_F(InstallTest, ServerThatNeverAnswersTimesOut) {
  // Listening, so the connection is made, but nothing ever answers.
  const test::LoopbackPort silent(test::LoopbackPort::Mode::Silent);
  const UpdateSource source = *MakeUpdateSource(Utf8ToWide(silent.Url("")));
  UpdateLimits quick;
  // A 300 ms package timeout keeps the test short. A timeout counts as a Network error, unlike the
  // Protocol errors of bad answers, yet its message still starts with kDownloadFailed.
  quick.packageTimeout = std::chrono::milliseconds(300);
  const Status s = Install(source, u"control\\x.txt", quick);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::Network);
  EXPECT_EQ(s.error().message.rfind(kDownloadFailed, 0), 0u);
}

TEST(InstallPackage, UnsafePackagePathIsRefusedBeforeAnyRequest) {
  test::TempFolder program("zerrin_install_refused");
  // The fake client records requests, so an empty record proves that each path was refused before
  // any network use.
  test::FakeHttpClient http;
  const UpdateSource source = *MakeUpdateSource(u"updates.example.cn");
  for (const char16_t* path : {u"..\\x.zip", u"/etc/x", u"C:\\x", u"IMG\\..\\..\\x"}) {
    const Status s = InstallPackage(http, {source, program.folder(), path});
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, ErrorCode::Refused);
  }
  EXPECT_TRUE(http.requests().empty());
  EXPECT_TRUE(fs::is_empty(program.path()));
}

TEST(UpdateSource, AddressesAndSchemes) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"updates.example.cn", "https://updates.example.cn"},
      {u"  http://127.0.0.1:8080/ ", "http://127.0.0.1:8080"},
      {u"HTTPS://h/base//", "HTTPS://h/base"},
  };
  for (const auto& [setting, server] : cases) {
    Result<UpdateSource> s = MakeUpdateSource(setting);
    ASSERT_TRUE(s) << WideToUtf8(setting);
    EXPECT_EQ(s->server, server);
  }
  // An empty setting means there is no update source at all, which is a different code from an
  // unsupported scheme.
  EXPECT_EQ(MakeUpdateSource(u"").error().code, ErrorCode::Unavailable);
  EXPECT_EQ(MakeUpdateSource(u"").error().message, kNoUpdateSource);
  EXPECT_EQ(MakeUpdateSource(u"ftp://h").error().code, ErrorCode::InvalidArgument);
  EXPECT_EQ(MakeUpdateSource(u"file:///etc").error().code, ErrorCode::InvalidArgument);

  const UpdateSource source = *MakeUpdateSource(u"https://h");
  EXPECT_EQ(UpdateListUrl(source), "https://h/down/Ombrel/TempUpdate.txt");
  // Only the last name of the package path goes after /down/, with its folders dropped, its UTF-8
  // bytes percent-encoded and the space as %20; Serve places packages the same way.
  EXPECT_EQ(PackageUrl(source, u"IMG\\背景\\古风 1.zip"), "https://h/down/%E5%8F%A4%E9%A3%8E%201.zip");
  EXPECT_EQ(PackageUrl(source, u"x.zip"), "https://h/down/x.zip");
}

}  // namespace
}  // namespace zerrin
