// `zerrin update` against servers on 127.0.0.1, in a fresh program folder.

#include <gtest/gtest.h>

#include <filesystem>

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

class UpdateCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(www_ / "down" / "Ombrel");
    fs::create_directories(program_ / "control");
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "Ombrel" / "TempUpdate.txt"),
                                EncodeText(u"1-2\r\nhttps://pan.example.cn/s/abc-x\r\n0-IMG\\背景\\古风.zip\r\n"
                                           u"1-control\\说明.txt\r\n2-x.zip\r\n",
                                           CodePage::Ansi)));
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "古风.zip"), test::MakeZip({{"古风/1.png", "picture"}})));
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "down" / "说明.txt"), "说明"));
  }
  std::string Run(const std::string& args) const { return "--folder '" + program_.string() + "' update " + args; }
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

  const test::Outcome check = Zerrin(Run(flag + "--check"));
  ASSERT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out,
            "0\t从网盘进行下载\thttps://pan.example.cn/s/abc\n"
            "1\tIMG\\背景\\古风.zip\n"
            "2\tcontrol\\说明.txt\n");

  const test::Outcome install = Zerrin(Run(flag + "--install 1"));
  ASSERT_EQ(install.status, 0) << install.out;
  EXPECT_EQ(*ReadFileBytes(FromPath(program_ / "IMG" / "背景" / "古风" / "1.png")), "picture");
  EXPECT_FALSE(fs::exists(program_ / "IMG" / "背景" / "古风.zip"));

  EXPECT_EQ(Zerrin(Run(flag + "--install 0")).out, "https://pan.example.cn/s/abc\n");
  const test::Outcome again = Zerrin(Run(flag + "--check"));
  EXPECT_EQ(again.out, "0\t从网盘进行下载\thttps://pan.example.cn/s/abc\n1\tcontrol\\说明.txt\n");
  EXPECT_NE(Zerrin(Run(flag + "--install 7")).status, 0);

  // Without --server the settings' (dead) server is used: the old list is still shown.
  const test::Outcome dead = Zerrin(Run("--check"));
  EXPECT_EQ(dead.status, 1);
  EXPECT_NE(dead.out.find("下载失败"), std::string::npos) << dead.out;
  EXPECT_NE(dead.out.find("1\tcontrol\\说明.txt"), std::string::npos) << dead.out;
}

TEST_F(UpdateCliTest, HttpsWithATrustedCertificateAndErrors) {
  const test::Certificate cert = test::MakeSelfSignedCertificate(temp_.path());
  test::LocalHttpServer server(www_, cert.certificate, cert.key);
  const std::string flag = "--server " + server.Url("") + " ";

  const test::Outcome refused = Zerrin(Run(flag + "--check"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("证书未通过验证"), std::string::npos) << refused.out;

  const test::Outcome trusted = Zerrin(Run(flag + "--ca-file '" + cert.certificate.string() + "' --install 2"));
  EXPECT_EQ(trusted.status, 1);  // no list fetched yet
  const std::string withCa = flag + "--ca-file '" + cert.certificate.string() + "' ";
  ASSERT_EQ(Zerrin(Run(withCa + "--check")).status, 0);
  ASSERT_EQ(Zerrin(Run(withCa + "--install 2")).status, 0);
  EXPECT_EQ(*ReadFileBytes(FromPath(program_ / "control" / "说明.txt")), "说明");

  const test::Outcome none = Zerrin(Run("--check"));
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("没有配置更新源"), std::string::npos) << none.out;
  EXPECT_EQ(Zerrin(Run("--check --install 1")).status, 2);
  EXPECT_EQ(Zerrin(Run("")).status, 2);
}

}  // namespace
}  // namespace zerrin
