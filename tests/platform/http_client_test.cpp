// CurlHttpClient against real servers the test starts on 127.0.0.1.

#include "platform/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/local_http_server.h"
#include "support/loopback_port.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

// Bytes are a fixed function of their offset, so a chunk written at the wrong place would not
// compare equal; for example, i=7 gives (917+1)&0xFF = 150, and i=0 gives 0.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return bytes;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The served files go into www_ for LocalHttpServer, and the empty downloads_ lets
  // DownloadFolderNames catch leftover partial files.
  void SetUp() override {
    fs::create_directory(www_);
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "hello.txt"), hello_));
    ASSERT_TRUE(WriteFileAtomic(FromPath(www_ / "big.bin"), big_));
    fs::create_directory(downloads_);
  }
  std::u16string Download(const char* name) const { return FromPath(downloads_ / name); }
  // Lists whatever is really on disk, so a stray temporary file shows up as an extra name.
  std::vector<std::string> DownloadFolderNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(downloads_)) names.push_back(e.path().filename().string());
    return names;
  }

  test::TempFolder temp_{"zerrin_http"};
  // These paths are built from temp_, so temp_ must stay declared above them to be initialized
  // first.
  fs::path www_ = temp_.path() / "www";
  fs::path downloads_ = temp_.path() / "downloads";
  const std::string hello_ = "你好 HTTP\n";
  // 4 << 20 is 4194304 bytes; the cancel test needs the body to arrive in more than one progress
  // report.
  const std::string big_ = Pattern(4 << 20);
  CurlHttpClient client_;
};

TEST_F(HttpClientTest, GetReturnsStatusHeadersAndBody) {
  test::LocalHttpServer server(www_);
  Result<HttpResponse> r = client_.Send({.url = server.Url("/hello.txt")});
  ASSERT_TRUE(r) << WideToUtf8(r.error().message);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, hello_);
  EXPECT_EQ(r->Header("content-length"), std::to_string(hello_.size()));  // names match in any case
}

TEST_F(HttpClientTest, MissingFileIsA404ResponseButAFailedDownloadThatKeepsTheOldFile) {
  test::LocalHttpServer server(www_);
  // A 404 is still a successful Send that carries the status.
  Result<HttpResponse> r = client_.Send({.url = server.Url("/missing.txt")});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);

  ASSERT_TRUE(WriteFileAtomic(Download("kept.txt"), "old"));
  // Download treats the same 404 as a Protocol error and keeps the existing target file.
  const Status s = client_.Download({.url = server.Url("/missing.txt")}, Download("kept.txt"));
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::Protocol);
  EXPECT_EQ(*ReadFileBytes(Download("kept.txt")), "old");
  // No partial download is left next to the kept file.
  EXPECT_EQ(DownloadFolderNames(), std::vector<std::string>{"kept.txt"});
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
  test::LocalHttpServer server(www_);
  const std::string body = "<?xml version=\"1.0\"?><methodCall>标题</methodCall>";
  Result<HttpResponse> r = client_.Send(
      {.url = server.Url("/rpc"), .method = HttpMethod::Post, .body = body, .headers = {{"Content-Type", "text/xml"}}});
  ASSERT_TRUE(r) << WideToUtf8(r.error().message);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, body);
  EXPECT_EQ(r->Header("X-Method"), "POST");
  EXPECT_EQ(r->Header("Content-Type"), "text/xml");
}

TEST_F(HttpClientTest, DownloadWritesTheWholeFileAndReportsProgress) {
  test::LocalHttpServer server(www_);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  // The callback receives bytes done and the total; returning true lets the download go on.
  const Status s = client_.Download({.url = server.Url("/big.bin")}, Download("big.bin"),
                                    [&](std::uint64_t done, std::uint64_t total) {
                                      reports.emplace_back(done, total);
                                      return true;
                                    });
  ASSERT_TRUE(s) << WideToUtf8(s.error().message);
  EXPECT_EQ(*ReadFileBytes(Download("big.bin")), big_);
  EXPECT_EQ(DownloadFolderNames(), std::vector<std::string>{"big.bin"});
  ASSERT_FALSE(reports.empty());
  // The reported done count never goes down.
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].first, reports[i].first);
  const std::pair<std::uint64_t, std::uint64_t> whole{big_.size(), big_.size()};
  // The last report is the whole body: (4194304, 4194304).
  EXPECT_EQ(reports.back(), whole);
}

TEST_F(HttpClientTest, CancelledDownloadLeavesNeitherAPartNorDamage) {
  test::LocalHttpServer server(www_);
  ASSERT_TRUE(WriteFileAtomic(Download("big.bin"), "old"));
  // seen keeps the last done value, so the test can prove that the stop came partway through.
  std::uint64_t seen = 0;
  const Status s = client_.Download({.url = server.Url("/big.bin")}, Download("big.bin"),
                                    [&](std::uint64_t done, std::uint64_t) {
                                      seen = done;
                                      return done == 0;  // stop once data arrived
                                    });
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::Cancelled);
  EXPECT_GT(seen, 0u);
  // A value between zero and the full size shows that the body was cut off after data had arrived.
  EXPECT_LT(seen, big_.size());
  EXPECT_EQ(*ReadFileBytes(Download("big.bin")), "old");
  EXPECT_EQ(DownloadFolderNames(), std::vector<std::string>{"big.bin"});
}

TEST_F(HttpClientTest, BodyOverTheSizeCapIsRefusedAndLeavesTheOldFile) {
  test::LocalHttpServer server(www_);
  ASSERT_TRUE(WriteFileAtomic(Download("big.bin"), "old"));
  // A cap one byte below the body size is refused, and the old file is kept.
  const Status s = client_.Download({.url = server.Url("/big.bin"), .maxBytes = big_.size() - 1}, Download("big.bin"));
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::Refused);
  EXPECT_EQ(*ReadFileBytes(Download("big.bin")), "old");
  EXPECT_EQ(DownloadFolderNames(), std::vector<std::string>{"big.bin"});

  // Send applies the same cap to an in-memory body.
  Result<HttpResponse> r = client_.Send({.url = server.Url("/big.bin"), .maxBytes = 1024});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, ErrorCode::Refused);
  // A cap equal to the body size passes, so exactly maxBytes bytes are allowed.
  ASSERT_TRUE(client_.Download({.url = server.Url("/big.bin"), .maxBytes = big_.size()}, Download("big.bin")));
}

TEST_F(HttpClientTest, DownloadIntoAMissingFolderFailsBeforeConnecting) {
  // The target folder does not exist, and the error is WriteFailed rather than a network error
  // from port 1.
  const Status s = client_.Download({.url = "http://127.0.0.1:1/x"}, Download("no/such/folder.bin"));
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::WriteFailed);
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkErrorWithTheTransportsMessage) {
  // A port that is bound but not listening refuses connections, and nobody else can take it.
  const test::LoopbackPort refusing(test::LoopbackPort::Mode::Refusing);
  const std::string url = refusing.Url("/");

  Result<HttpResponse> r = client_.Send({.url = url});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, ErrorCode::Network);
  // The error carries a non-empty message taken from the transport.
  EXPECT_FALSE(r.error().message.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  // A URL with the file scheme is rejected as InvalidArgument.
  Result<HttpResponse> r = client_.Send({.url = "file:///etc/passwd"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, ErrorCode::InvalidArgument);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachGetTheirOwnAnswer) {
  test::LocalHttpServer server(www_);
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  // Four threads each send five requests through the one shared client_, so 20 correct answers are
  // expected.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        Result<HttpResponse> r = client_.Send({.url = server.Url("/hello.txt")});
        // good is atomic because all threads increment it at the same time.
        if (r && r->status == 200 && r->body == hello_) ++good;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(good.load(), 20);
}

TEST_F(HttpClientTest, SelfSignedServerIsRefusedUnlessItsCertificateIsTrusted) {
  const test::Certificate cert = test::MakeSelfSignedCertificate(temp_.path());
  test::LocalHttpServer server(www_, cert.certificate, cert.key);
  const std::string url = server.Url("/hello.txt");

  // With default verification, the self-signed certificate fails as Protocol.
  Result<HttpResponse> verified = client_.Send({.url = url});
  ASSERT_FALSE(verified);
  EXPECT_EQ(verified.error().code, ErrorCode::Protocol);

  // Naming the certificate as caFile makes it trusted for this request.
  Result<HttpResponse> trusted = client_.Send({.url = url, .caFile = FromPath(cert.certificate)});
  ASSERT_TRUE(trusted) << WideToUtf8(trusted.error().message);
  EXPECT_EQ(trusted->body, hello_);

  // verifyPeer = false skips the check entirely.
  Result<HttpResponse> unverified = client_.Send({.url = url, .verifyPeer = false});
  ASSERT_TRUE(unverified) << WideToUtf8(unverified.error().message);
  EXPECT_EQ(unverified->status, 200);
}

// A POST carries the blog password: it is never sent on to the address a redirect names.
TEST_F(HttpClientTest, PostFollowsNoRedirectAndReturnsItWithItsLocation) {
  test::LocalHttpServer blog(www_);
  const fs::path elsewhereRoot = temp_.path() / "elsewhere";
  fs::create_directory(elsewhereRoot);
  test::LocalHttpServer elsewhere(elsewhereRoot);
  // For each redirect code, Send returns the redirect response itself, with its status and
  // Location header.
  for (const int code : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(code);
    const std::string target = elsewhere.Url("/xmlrpc.php");
    Result<HttpResponse> r =
        client_.Send({.url = blog.MovedUrl(code, target), .method = HttpMethod::Post, .body = "password=secret"});
    ASSERT_TRUE(r) << WideToUtf8(r.error().message);
    EXPECT_EQ(r->status, code);
    EXPECT_EQ(r->Header("Location"), target);
  }
  EXPECT_NE(blog.Requests().find("password=secret"), std::string::npos);  // the server saw them
  // The second server never received any request.
  EXPECT_EQ(elsewhere.Requests(), "");
}

TEST_F(HttpClientTest, GetFollowsRedirectsButNeverFromHttpsToHttpAndAtMostFive) {
  const test::Certificate cert = test::MakeSelfSignedCertificate(temp_.path());
  test::LocalHttpServer secure(www_, cert.certificate, cert.key);
  const fs::path plainRoot = temp_.path() / "plain";
  fs::create_directory(plainRoot);
  ASSERT_TRUE(WriteFileAtomic(FromPath(plainRoot / "hello.txt"), "plain"));
  test::LocalHttpServer plain(plainRoot);
  const std::u16string ca = FromPath(cert.certificate);

  // https to https and http to https are followed.
  Result<HttpResponse> r = client_.Send({.url = secure.MovedUrl(308, secure.Url("/hello.txt")), .caFile = ca});
  ASSERT_TRUE(r) << WideToUtf8(r.error().message);
  EXPECT_EQ(r->body, hello_);
  // A redirect from http to https is also followed.
  r = client_.Send({.url = plain.MovedUrl(302, secure.Url("/hello.txt")), .caFile = ca});
  ASSERT_TRUE(r) << WideToUtf8(r.error().message);
  EXPECT_EQ(r->body, hello_);

  // https to http is refused, for a request and a download alike, naming the address.
  const std::string downgrade = plain.Url("/hello.txt");
  for (const int code : {301, 302, 307, 308}) {
    SCOPED_TRACE(code);
    r = client_.Send({.url = secure.MovedUrl(code, downgrade), .caFile = ca});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, ErrorCode::Protocol);
    // The error message contains the refused http address.
    EXPECT_NE(WideToUtf8(r.error().message).find(downgrade), std::string::npos) << WideToUtf8(r.error().message);
    const Status s = client_.Download({.url = secure.MovedUrl(code, downgrade), .caFile = ca}, Download("x.txt"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, ErrorCode::Protocol);
  }
  // The plain server never received the GET that the downgrade would have made.
  EXPECT_EQ(plain.Requests().find("GET /hello.txt"), std::string::npos) << plain.Requests();
  // The refused downloads never created x.txt.
  EXPECT_TRUE(DownloadFolderNames().empty());

  // Five hops are followed, six are not.
  std::string url = secure.Url("/hello.txt");
  // Wrapping five times makes a chain of five redirects that ends at hello.txt.
  for (int hop = 0; hop < 5; ++hop) url = secure.MovedUrl(302, url);
  r = client_.Send({.url = url, .caFile = ca});
  ASSERT_TRUE(r) << WideToUtf8(r.error().message);
  EXPECT_EQ(r->body, hello_);
  // One more wrap makes six hops, which is refused as Protocol.
  r = client_.Send({.url = secure.MovedUrl(302, url), .caFile = ca});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, ErrorCode::Protocol);
}

}  // namespace
}  // namespace zerrin
