// Publishing against a real XML-RPC server on 127.0.0.1 (the test blog), over HTTP and HTTPS,
// through the worker the main frame owns.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "blog_server.h"
#include "platform/curl_http_client.h"
#include "platform/wide_string.h"
#include "publish/publish_runner.h"
#include "publish_fixtures.h"
#include "support/local_http_server.h"
#include "support/loopback_port.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;
using test::BlogServer;
using test::BlogServerOptions;

// The runner's worker reports titles and messages while the test may read them, so every access
// takes one mutex, and readers get copies.
class RecordingEvents final : public PublishEvents {
 public:
  void Title(const std::u16string& text) override {
    std::lock_guard lock(mutex_);
    titles_.push_back(WideToUtf8(text));
  }
  void Message(const std::u16string& text) override {
    std::lock_guard lock(mutex_);
    messages_.push_back(WideToUtf8(text));
  }
  std::vector<std::string> titles() const {
    std::lock_guard lock(mutex_);
    return titles_;
  }
  std::vector<std::string> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> titles_, messages_;
};

int CountStarting(const std::vector<std::string>& texts, const std::string& prefix) {
  int n = 0;
  // The bool adds 0 or 1.
  for (const std::string& t : texts) n += t.starts_with(prefix);
  return n;
}

class BlogServerTest : public ::testing::Test {
 protected:
  // The pinyin table is written before each test; every runner reads it from this file.
  BlogServerTest() { test::WritePinyinTable(temp_.path() / "pinyin.DAT", test::TestReadings()); }

  void Chapter(const std::string& relative, std::u16string text) {
    // u8path reads the Chinese relative path as UTF-8.
    test::WriteChapter(root_ / fs::u8path(relative), {std::move(text)});
  }
  // Both books have a volume named 第一卷, so each volume category can only be told apart by its
  // parent. The first chapter holds <, > and &, which must arrive as written.
  void TwoBooks() {
    Chapter("0001_书甲/0001_第一卷/0001_开端.xml", u"甲：风起<云涌> & 雨");
    Chapter("0001_书甲/0001_第一卷/0002_续.xml", u"甲续");
    Chapter("0002_书乙/0001_第一卷/0001_起.xml", u"乙起");
  }

  std::unique_ptr<PublishRunner> Runner(const BlogServer& server, const std::string& password = "secret",
                                        bool trust = false) {
    // The login prompt answers nullopt, so a run can only start after the SetLogin below; trust is
    // passed through as the login's last field.
    auto runner = std::make_unique<PublishRunner>(
        HttpBlogConnector(http_, {.timeout = std::chrono::seconds(10)}), FromPath(temp_.path() / "pinyin.DAT"),
        events_, [] { return std::nullopt; },
        RetryPolicy{10, std::chrono::milliseconds(5), std::chrono::milliseconds(20)});
    runner->SetLogin({Utf8ToWide(server.Site()), u"editor", Utf8ToWide(password), trust});
    return runner;
  }
  PublishCounts Publish(PublishRunner& runner, const std::string& relative, bool isFolder) {
    PublishCounts counts;
    // An empty relative path publishes the whole library.
    const fs::path item = relative.empty() ? root_ : root_ / fs::u8path(relative);
    EXPECT_TRUE(runner.StartPublishing(FromPath(root_), FromPath(item), isFolder,
                                       [&counts](PublishCounts c) { counts = c; }));
    // counts is returned only after WaitIdle, once the run has finished.
    runner.WaitIdle();
    return counts;
  }

  test::TempFolder temp_{"zerrin_blog"};
  fs::path root_ = temp_.path() / "藏书库";
  CurlHttpClient http_;
  RecordingEvents events_;
};

TEST_F(BlogServerTest, FolderOfTwoBooksMakesTheCategoryTreeAndPostsEveryChapterIntact) {
  TwoBooks();
  BlogServer server(temp_.path());
  auto runner = Runner(server);
  EXPECT_EQ(Publish(*runner, "", true), (PublishCounts{3, 0}));
  EXPECT_TRUE(events_.messages().empty());

  const std::vector<test::BlogCategory> categories = server.Categories();
  ASSERT_EQ(categories.size(), 4u);
  // Keys join the parent's name and the category's name, and a top-level category gets an empty
  // parent name, as in "/书甲". The two 第一卷 volumes become "书甲/第一卷" and "书乙/第一卷", so four keys mean
  // no two categories share a path.
  std::map<std::string, test::BlogCategory> byPath;
  for (const auto& c : categories) {
    std::string parentName;
    for (const auto& p : categories)
      if (p.id == c.parent) parentName = p.name;
    byPath[parentName + "/" + c.name] = c;
  }
  ASSERT_EQ(byPath.size(), 4u);
  EXPECT_EQ(byPath.at("/书甲").parent, 0);
  // The slug is the pinyin of the book's name, taken from the test table.
  EXPECT_EQ(byPath.at("/书甲").slug, "shujia");
  EXPECT_EQ(byPath.at("/书乙").parent, 0);
  const int volumeA = byPath.at("书甲/第一卷").id;
  const int volumeB = byPath.at("书乙/第一卷").id;
  EXPECT_NE(volumeA, volumeB);

  const std::vector<test::BlogPost> posts = server.Posts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].title, "开端");
  EXPECT_EQ(posts[0].body, "<p>甲：风起<云涌> & 雨</p>");
  EXPECT_EQ(posts[0].categories, std::vector<int>{volumeA});
  EXPECT_EQ(posts[1].title, "续");
  EXPECT_EQ(posts[1].categories, std::vector<int>{volumeA});
  EXPECT_EQ(posts[2].title, "起");
  EXPECT_EQ(posts[2].body, "<p>乙起</p>");
  EXPECT_EQ(posts[2].categories, std::vector<int>{volumeB});  // not the first 第一卷 of that name
  // This short run shows zero time, with the success and failure counts matching the result above.
  EXPECT_EQ(events_.titles().back(), "共用时 0时  0 分 0秒   success: 3   failed: 0");

  // A chapter: it and the chapters after it, into the category already known.
  EXPECT_EQ(Publish(*runner, "0001_书甲/0001_第一卷/0002_续.xml", false), (PublishCounts{1, 0}));
  ASSERT_EQ(server.Posts().size(), 4u);
  EXPECT_EQ(server.Posts()[3].title, "续");
  EXPECT_EQ(server.Posts()[3].categories, std::vector<int>{volumeA});
  // No new category is made when the volume's category already exists.
  EXPECT_EQ(server.Categories().size(), 4u);
}

TEST_F(BlogServerTest, SecondRunWhileOneRunsDoesNothing) {
  TwoBooks();
  // The 150 ms delay keeps the first run busy while the second start is tried. That second start
  // must return false and add nothing, so only the first run's three posts appear.
  BlogServer server(temp_.path(), {.delayMs = 150});
  auto runner = Runner(server);
  ASSERT_TRUE(runner->StartPublishing(FromPath(root_), FromPath(root_), true));
  EXPECT_TRUE(runner->Running());
  EXPECT_FALSE(runner->StartPublishing(FromPath(root_), FromPath(root_ / "0002_书乙"), true));
  runner->WaitIdle();
  EXPECT_FALSE(runner->Running());
  EXPECT_EQ(server.Posts().size(), 3u);
}

TEST_F(BlogServerTest, BusyServerIsRetriedUntilItAnswers) {
  TwoBooks();
  // The first four requests get HTTP 503. Exactly four retry titles mean each failure was retried
  // once. Only book 甲 is published: two posts, plus its book and volume categories.
  BlogServer server(temp_.path(), {.failFirst = 4});
  auto runner = Runner(server);
  EXPECT_EQ(Publish(*runner, "0001_书甲", true), (PublishCounts{2, 0}));
  EXPECT_EQ(server.Posts().size(), 2u);
  EXPECT_EQ(server.Categories().size(), 2u);
  EXPECT_EQ(CountStarting(events_.titles(), "正在尝试第"), 4);
}

TEST_F(BlogServerTest, WrongPasswordStopsAtOnceWithTheServersFault) {
  TwoBooks();
  BlogServer server(temp_.path());
  // A wrong password is a fault that no retry can mend. The server's text must be the only
  // message, the password must not appear in any title, and the login must be forgotten.
  auto runner = Runner(server, "wrong");
  EXPECT_EQ(Publish(*runner, "", true), (PublishCounts{0, 0}));
  EXPECT_EQ(events_.messages(), std::vector<std::string>{"Incorrect username or password."});
  EXPECT_TRUE(server.Categories().empty());
  EXPECT_EQ(CountStarting(events_.titles(), "正在尝试"), 0);
  for (const std::string& t : events_.titles()) EXPECT_EQ(t.find("wrong"), std::string::npos);
  EXPECT_FALSE(runner->HasLogin());  // the next "发布" asks for the site again
}

TEST_F(BlogServerTest, ServerRejectingEveryPostEndsAFolderRunAfterTheFirstChapter) {
  TwoBooks();
  BlogServer server(temp_.path(), {.rejectPosts = true});
  auto runner = Runner(server);
  // The first post fails and the run stops there: nothing succeeded, one post failed, and only
  // book 甲's two categories exist.
  EXPECT_EQ(Publish(*runner, "", true), (PublishCounts{0, 1}));
  EXPECT_EQ(events_.messages(), std::vector<std::string>{"Sorry, your entry could not be posted."});
  const std::vector<std::string> titles = events_.titles();
  EXPECT_EQ(CountStarting(titles, "success: 0   failed: 0  正在发布文章"), 1);
  EXPECT_EQ(CountStarting(titles, "正在尝试 第 "), 0);  // the same post gets the same fault
  EXPECT_EQ(CountStarting(titles, "发布文章失败： 开端"), 1);
  EXPECT_EQ(server.Categories().size(), 2u);  // the second book was never reached
}

TEST_F(BlogServerTest, SelfSignedServerIsRefusedUnlessTrusted) {
  Chapter("0001_书甲/0001_开端.xml", u"正文");
  // Without trust, a self-signed certificate gives one message and no retry, creates nothing and
  // drops the login. The same server accepts the post once trust is set.
  const test::Certificate certificate = test::MakeSelfSignedCertificate(temp_.path());
  BlogServer server(temp_.path(), {.certificate = certificate.certificate, .key = certificate.key});

  auto refusing = Runner(server);
  EXPECT_EQ(Publish(*refusing, "0001_书甲", true), (PublishCounts{0, 0}));
  ASSERT_EQ(events_.messages().size(), 1u);
  EXPECT_EQ(CountStarting(events_.titles(), "正在尝试"), 0);  // a certificate does not get better by asking again
  EXPECT_TRUE(server.Categories().empty());
  EXPECT_FALSE(refusing->HasLogin());

  auto trusting = Runner(server, "secret", true);
  EXPECT_EQ(Publish(*trusting, "0001_书甲", true), (PublishCounts{1, 0}));
  ASSERT_EQ(server.Posts().size(), 1u);
  EXPECT_EQ(server.Posts()[0].body, "<p>正文</p>");
}

TEST_F(BlogServerTest, RunnerAsksForTheSiteFirstAndACancelledDialogStartsNothing) {
  Chapter("0001_书甲/0001_开端.xml", u"正文");
  BlogServer server(temp_.path());
  int asked = 0;
  std::optional<BlogLogin> answer;
  // The prompt counts its calls and returns whatever answer holds at the time. The first start
  // gets nullopt and starts nothing; the second gets a login; the third reuses it, so the prompt
  // is asked twice.
  PublishRunner runner(HttpBlogConnector(http_), FromPath(temp_.path() / "pinyin.DAT"), events_, [&] {
    ++asked;
    return answer;
  });
  EXPECT_FALSE(runner.StartPublishing(FromPath(root_), FromPath(root_), true));
  EXPECT_FALSE(runner.HasLogin());
  answer = BlogLogin{Utf8ToWide(server.Site()), u"editor", u"secret", false};
  EXPECT_TRUE(runner.StartPublishing(FromPath(root_), FromPath(root_), true));
  runner.WaitIdle();
  EXPECT_TRUE(runner.StartPublishing(FromPath(root_), FromPath(root_), true));  // remembered
  runner.WaitIdle();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(server.Posts().size(), 2u);
}

TEST_F(BlogServerTest, ClosingBreaksOffAPostTheServerNeverAnswers) {
  Chapter("0001_书甲/0001_开端.xml", u"正文");
  const test::LoopbackPort server(test::LoopbackPort::Mode::Silent);
  std::unique_ptr<PublishRunner> runner;
  // runner is declared first so that the stop check can capture it by reference. The silent port
  // accepts the connection and never answers. RequestStop must end the run long before the
  // 60-second time-out.
  runner = std::make_unique<PublishRunner>(
      HttpBlogConnector(http_, {.timeout = std::chrono::seconds(60),
                                .stopRequested = [&runner] { return runner->StopRequested(); }}),
      FromPath(temp_.path() / "pinyin.DAT"), events_, [] { return std::nullopt; });
  runner->SetLogin({Utf8ToWide(server.Url("")), u"editor", u"secret", false});
  ASSERT_TRUE(runner->StartPublishing(FromPath(root_), FromPath(root_), true));
  // The pause gives the post time to be sent, so the stop happens while it waits for an answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(runner->Running());  // waiting for the answer
  const auto start = std::chrono::steady_clock::now();
  runner->RequestStop();
  runner->WaitIdle();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "not the 60-second time-out";
}

TEST(XmlRpcClientTest, StatusTimeOutAndSizeLimitEachGiveTheirFailure) {
  test::TempFolder temp("zerrin_xmlrpc");
  BlogServer server(temp.path());
  CurlHttpClient http;

  XmlRpcClient missing(http, server.Site() + "/elsewhere/xmlrpc.php");
  // A wrong path gives the 404 status.
  XmlRpcOutcome r = missing.Call("test.posts", {});
  EXPECT_EQ(r.failure.kind, XmlRpcFailure::Kind::HttpStatus);
  EXPECT_EQ(r.failure.httpStatus, 404);

  // An answer limit of 40 bytes cuts the reply short, so it reads as malformed.
  XmlRpcClient small(http, server.Site() + "/xmlrpc.php", {.maxAnswerBytes = 40});
  r = small.Call("test.posts", {});
  EXPECT_EQ(r.failure.kind, XmlRpcFailure::Kind::Malformed);

  XmlRpcClient normal(http, server.Site() + "/xmlrpc.php");
  r = normal.Call("no.such.method", {});
  EXPECT_EQ(r.failure.kind, XmlRpcFailure::Kind::Fault);
  // -32601 is the XML-RPC fault for an unknown method, and asking again cannot mend it.
  EXPECT_EQ(r.failure.faultCode, -32601);
  EXPECT_FALSE(RetryCanMend(r.failure));

  // A server that takes the connection and never answers.
  const test::LoopbackPort listener(test::LoopbackPort::Mode::Silent);
  // With a 300 ms time-out, the silent server must fail the call as a transport failure well
  // within 5 seconds.
  XmlRpcClient silent(http, listener.Url("/xmlrpc.php"),
                      {.timeout = std::chrono::milliseconds(300)});
  const auto start = std::chrono::steady_clock::now();
  r = silent.Call("test.posts", {});
  EXPECT_EQ(r.failure.kind, XmlRpcFailure::Kind::Transport);
  EXPECT_FALSE(r.failure.text.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Answers that are not a blog's: each failure says what came back, and only the slow transfer
// (which may pass) is retried. A redirect is never followed: the call holds the password.
TEST(XmlRpcClientTest, HostileAnswersGiveTheirReasonAndRedirectsDeliverNothingElsewhere) {
  test::TempFolder temp("zerrin_xmlrpc");
  fs::create_directory(temp.path() / "www");
  fs::create_directory(temp.path() / "elsewhere");
  test::LocalHttpServer server(temp.path() / "www");
  test::LocalHttpServer elsewhere(temp.path() / "elsewhere");
  CurlHttpClient http;
  // An empty first parameter, then the user and the password; the password must reach this server
  // only.
  const XmlRpcArray params{std::string(), "editor", "the-password"};
  const std::string moved = elsewhere.Url("/xmlrpc.php");

  const struct {
    std::string url;
    XmlRpcFailure::Kind kind;
    std::string text;  // a part of the message
    bool retried;
  } cases[] = {
      {server.MovedUrl(307, moved), XmlRpcFailure::Kind::HttpStatus, moved, false},
      {server.MovedUrl(308, moved), XmlRpcFailure::Kind::HttpStatus, moved, false},
      {server.MovedUrl(301, moved), XmlRpcFailure::Kind::HttpStatus, moved, false},
      {server.MovedUrl(500, moved), XmlRpcFailure::Kind::HttpStatus, "HTTP 500", false},
      {server.MovedUrl(503, moved), XmlRpcFailure::Kind::HttpStatus, "HTTP 503", true},
      {server.Url("/echo"), XmlRpcFailure::Kind::Malformed, "不是有效的 XML-RPC", false},  // the call echoed
      {server.Url("/slow"), XmlRpcFailure::Kind::Transport, "过慢", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    XmlRpcClient client(http, c.url, {.slowFor = std::chrono::seconds(2)});
    const auto start = std::chrono::steady_clock::now();
    const XmlRpcOutcome r = client.Call("wp.newCategory", params);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.failure.kind, c.kind);
    EXPECT_NE(WideToUtf8(r.failure.text).find(c.text), std::string::npos) << WideToUtf8(r.failure.text);
    EXPECT_EQ(RetryCanMend(r.failure), c.retried);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
  // The call did reach the first server with the password, while the redirect target received no
  // request at all.
  EXPECT_NE(server.Requests().find("the-password"), std::string::npos);
  EXPECT_EQ(elsewhere.Requests(), "");
}

}  // namespace
}  // namespace zerrin
