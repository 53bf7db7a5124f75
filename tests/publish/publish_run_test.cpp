// The publishing run against a scripted blog: names, the category path, titles, retries and
// the stop rules. The wire itself is covered by the tests against a real server.

#include "publish/publish_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "pinyin/pinyin_lookup.h"
#include "platform/wide_string.h"
#include "publish/publish_texts.h"
#include "publish_fixtures.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

// The cases pin these rules: surrounding spaces and a trailing slash are dropped, https is used
// when no scheme is typed, and the scheme is lower-cased. xmlrpc.php is appended unless it is
// already there, and a path, a query or a non-ASCII host is kept as typed.
TEST(PublishTexts, SiteAddressBecomesAnEndpoint) {
  const struct {
    const char16_t* typed;
    const char* endpoint;
  } cases[] = {
      {u"blog.example.com", "https://blog.example.com/xmlrpc.php"},
      {u"  blog.example.com/  ", "https://blog.example.com/xmlrpc.php"},
      {u"http://blog.example.com", "http://blog.example.com/xmlrpc.php"},
      {u"HTTPS://blog.example.com/wp/", "https://blog.example.com/wp/xmlrpc.php"},
      {u"https://blog.example.com/xmlrpc.php", "https://blog.example.com/xmlrpc.php"},
      {u"blog.example.com/xmlrpc.php?x=1", "https://blog.example.com/xmlrpc.php?x=1"},
      {u"博客.中国", "https://博客.中国/xmlrpc.php"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseSiteAddress(c.typed), c.endpoint) << WideToUtf8(c.typed);
}

// Everything up to and including the first underscore goes, unless that underscore is the first
// character; the prefix need not be digits. PostTitle also drops a trailing ".xml", and only that,
// as the "0002_xml.xml" case shows.
TEST(PublishTexts, NamesLoseTheirNumberPrefixAndTitlesTheirExtension) {
  EXPECT_EQ(DropNumberPrefix(u"0001_唐诗"), u"唐诗");
  EXPECT_EQ(DropNumberPrefix(u"_x"), u"_x");  // "_" as first character is not a prefix
  EXPECT_EQ(DropNumberPrefix(u"卷_上_下"), u"上_下");
  EXPECT_EQ(DropNumberPrefix(u"无前缀"), u"无前缀");
  EXPECT_EQ(PostTitle(u"0003_第三回.xml"), u"第三回");
  EXPECT_EQ(PostTitle(u"第三回.xml"), u"第三回");
  EXPECT_EQ(PostTitle(u"0001_a_b.xml"), u"a_b");
  EXPECT_EQ(PostTitle(u"0001_mail.xml"), u"mail");  // only the extension goes
  EXPECT_EQ(PostTitle(u"0002_xml.xml"), u"xml");
}

// Arguments are seconds, successes and failures. 3661 s is 1 h 1 min 1 s; 86400+7200+59 = 93659 s
// is 26 h, which shows as 2 because hours wrap at a day.
TEST(PublishTexts, ElapsedTimeSplitsIntoHoursMinutesSecondsWithHoursWrappingAtADay) {
  EXPECT_EQ(ElapsedTitle(0, 0, 0), u"共用时 0时  0 分 0秒   success: 0   failed: 0");
  EXPECT_EQ(ElapsedTitle(3661, 12, 3), u"共用时 1时  1 分 1秒   success: 12   failed: 3");
  EXPECT_EQ(ElapsedTitle(86400 + 7200 + 59, 1, 0), u"共用时 2时  0 分 59秒   success: 1   failed: 0");
}

// Han characters become their reading without the tone digit, so tang2 and shi1 give "tangshi".
// ASCII letters, digits and spaces stay, while full-width punctuation and control characters
// vanish. If nothing is left, the name itself is the slug.
TEST(PublishTexts, SlugIsThePinyinOfHanAndAsciiAndNothingOfOtherCharacters) {
  test::TempFolder temp("zerrin_slug");
  const fs::path table = test::WritePinyinTable(temp.path() / "Uni2Pinyin.DAT", test::TestReadings());
  PinyinLookup pinyin(FromPath(table));
  EXPECT_EQ(CategorySlug(pinyin, u"唐诗"), "tangshi");
  EXPECT_EQ(CategorySlug(pinyin, u"abc123"), "abc123");
  EXPECT_EQ(CategorySlug(pinyin, u"（唐诗）"), "tangshi");     // full-width brackets add nothing
  EXPECT_EQ(CategorySlug(pinyin, u"第一卷 2\u0001"), "diyijuan 2");  // control characters go too
  EXPECT_EQ(CategorySlug(pinyin, u"（）"), "（）");            // nothing left: the name itself
}

// Turns the pauses into plain millisecond counts so whole sequences can be compared.
std::vector<long> PauseCounts(const RetryPolicy& policy) {
  std::vector<long> counts;
  for (const auto pause : RetryPauses(policy)) counts.push_back(static_cast<long>(pause.count()));
  return counts;
}

// As these cases use RetryPolicy, its fields are a retry count, a first pause, a cap per pause and
// a cap on the sum. Pauses double from the first. In the default, 500+1000+2000 = 3500, leaving
// 1500 of a 5000 ms budget, so the fourth pause is cut to 1500 and no more follow.
TEST(RetryRules, PausesGrowAndAreCappedEachAndInAll) {
  // The default: a chapter the blog keeps refusing costs five seconds of pauses, not thirty.
  EXPECT_EQ(PauseCounts(RetryPolicy{}), (std::vector<long>{500, 1000, 2000, 1500}));
  const std::chrono::milliseconds ms100(100), ms400(400), ms60000(60000);
  // Doubling 100 gives 200, then 400, which the cap holds for the remaining pauses; the sum of
  // 2300 stays far below 60000, so all six remain.
  EXPECT_EQ(PauseCounts(RetryPolicy{6, ms100, ms400, ms60000}), (std::vector<long>{100, 200, 400, 400, 400, 400}));
  // A zero first pause stays zero when doubled, so all ten retries come with no wait.
  EXPECT_EQ(PauseCounts(RetryPolicy{10, std::chrono::milliseconds(0), ms400}), std::vector<long>(10, 0));
}

// Only transport errors and HTTP 502, 503 and 504 are worth another attempt. Other server errors,
// redirects, malformed answers, faults from the blog (logins and rights included), client errors
// and certificate problems all fail at once.
TEST(RetryRules, OnlyTransientFailuresAreRetried) {
  using Kind = XmlRpcFailure::Kind;
  const struct {
    XmlRpcFailure failure;
    bool retried;
  } cases[] = {
      {{Kind::Transport, 0, 0, u"timed out"}, true},
      {{Kind::HttpStatus, 502, 0, u""}, true},
      {{Kind::HttpStatus, 503, 0, u""}, true},
      {{Kind::HttpStatus, 504, 0, u""}, true},
      {{Kind::Malformed, 0, 0, u"html"}, false},
      {{Kind::HttpStatus, 500, 0, u""}, false},
      {{Kind::HttpStatus, 501, 0, u""}, false},
      {{Kind::HttpStatus, 505, 0, u""}, false},
      {{Kind::HttpStatus, 307, 0, u"moved"}, false},
      {{Kind::Fault, 0, 500, u"Sorry, your entry could not be posted."}, false},
      {{Kind::Fault, 0, 0, u"Always failing"}, false},
      {{Kind::HttpStatus, 404, 0, u""}, false},
      {{Kind::HttpStatus, 403, 0, u""}, false},
      {{Kind::Fault, 0, 403, u"Incorrect username or password."}, false},
      {{Kind::Fault, 0, 401, u"Sorry, you are not allowed to add a category."}, false},
      {{Kind::Fault, 0, -32601, u"requested method does not exist"}, false},
      {{Kind::Certificate, 0, 0, u"certificate"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(RetryCanMend(c.failure), c.retried) << WideToUtf8(c.failure.text);
}

// A blog in memory that answers like the real one and fails as told.
class ScriptedBlog final : public XmlRpcCaller {
 public:
  struct Request {
    std::string method;
    XmlRpcArray params;
  };
  struct Category {
    int id;
    std::string name, slug;
    int parent;
  };
  // Called before each answer; a failure returned is the answer.
  std::function<std::optional<XmlRpcFailure>(const Request&)> fail;

  // Every call is recorded before the failure hook runs, so failed attempts also appear in calls
  // and in PostTitles.
  XmlRpcOutcome Call(const std::string& method, const XmlRpcArray& params) override {
    calls.push_back({method, params});
    XmlRpcOutcome out;
    if (fail) {
      if (std::optional<XmlRpcFailure> f = fail(calls.back())) {
        out.failure = *f;
        return out;
      }
    }
    out.ok = true;
    if (method == "wp.newCategory") {
      const XmlRpcValue& c = params[3];
      const std::string name = c.Member("name")->as<std::string>();
      // A category without parent_id is a top category, stored with parent 0.
      const int parent = c.Member("parent_id") ? c.Member("parent_id")->as<std::int32_t>() : 0;
      for (const Category& known : categories)
        if (known.name == name && known.parent == parent) return out.value = known.id, out;
      // Ids start at 100, so none of them equals the 0 that marks the top.
      categories.push_back({100 + static_cast<int>(categories.size()), name, c.Member("slug")->as<std::string>(), parent});
      out.value = categories.back().id;
    } else {
      // Every other method answers with the 1-based call number as text, which stands as the new
      // post's id.
      out.value = std::to_string(calls.size());
    }
    return out;
  }

  // Titles in call order from both post methods, which name the title field differently: "title"
  // for metaWeblog.newPost and "post_title" for wp.newPost.
  std::vector<std::string> PostTitles() const {
    std::vector<std::string> titles;
    for (const auto& c : calls) {
      if (c.method == "metaWeblog.newPost") titles.push_back(c.params[3].Member("title")->as<std::string>());
      if (c.method == "wp.newPost") titles.push_back(c.params[3].Member("post_title")->as<std::string>());
    }
    return titles;
  }
  int CountOf(const std::string& method) const {
    int n = 0;
    for (const auto& c : calls) n += c.method == method;
    return n;
  }

  std::vector<Request> calls;
  std::vector<Category> categories;
};

// Keeps the worker's titles and messages as UTF-8 so tests can compare them with plain strings.
class RecordingEvents final : public PublishEvents {
 public:
  void Title(const std::u16string& text) override { titles.push_back(WideToUtf8(text)); }
  void Message(const std::u16string& text) override { messages.push_back(WideToUtf8(text)); }
  std::vector<std::string> titles, messages;
};

class PublishRunTest : public ::testing::Test {
 protected:
  // The pinyin table is written at the path pinyin_ is given, using the test readings.
  PublishRunTest() {
    test::WritePinyinTable(temp_.path() / "pinyin.DAT", test::TestReadings());
    session_.login = {u"blog.example.com", u"编辑", u"秘密", false};
    // Each connection records the endpoint it was given and hands out a Proxy. The session owns
    // the client it gets, while blog_ and its records stay with the test across runs.
    session_.connect = [this](const std::string& endpoint, const BlogLogin&, std::u16string&) {
      endpoint_ = endpoint;
      auto blog = std::make_unique<Proxy>(blog_);
      return std::unique_ptr<XmlRpcCaller>(std::move(blog));
    };
  }

  fs::path Lib(const std::string& relative) const { return root_ / fs::u8path(relative); }
  void Chapter(const std::string& relative, std::u16string text = u"正文") { test::WriteChapter(Lib(relative), {text}); }

  // By default a run may retry ten times with no pauses, so retry tests finish at once. An empty
  // relative path publishes the whole library.
  PublishCounts Run(const std::string& relative, bool isFolder,
                    RetryPolicy retry = {10, std::chrono::milliseconds(0), std::chrono::milliseconds(0)}) {
    // A stop left set by an earlier run, such as the one a refused login sets, would otherwise end
    // this run before it starts.
    stop_.Clear();
    PublishRun run(session_, pinyin_, events_, stop_, retry);
    return run.Run(FromPath(root_), FromPath(relative.empty() ? root_ : Lib(relative)), isFolder);
  }

  // The session keeps its client between runs; the test keeps the blog.
  class Proxy final : public XmlRpcCaller {
   public:
    explicit Proxy(ScriptedBlog& blog) : blog_(blog) {}
    XmlRpcOutcome Call(const std::string& m, const XmlRpcArray& p) override { return blog_.Call(m, p); }

   private:
    // Refers to the fixture's blog_, which is declared before session_ and so outlives any client
    // the session still holds.
    ScriptedBlog& blog_;
  };

  // Declared first because root_ and pinyin_ are built from its path.
  test::TempFolder temp_{"zerrin_publish_run"};
  fs::path root_ = temp_.path() / "藏书库";
  ScriptedBlog blog_;
  PublishSession session_;
  PinyinLookup pinyin_{FromPath(temp_.path() / "pinyin.DAT")};
  RecordingEvents events_;
  StopSignal stop_;
  std::string endpoint_;
};

// Six categories are expected: 书甲 and 书乙, a 第一卷 under each, _x under 书乙, and 默认顶层 for the chapter
// lying directly in the library.
TEST_F(PublishRunTest, FolderRunBuildsTheCategoryPathAndTellsTwoSameNamedFoldersApart) {
  Chapter("0001_书甲/0001_第一卷/0001_开端.xml", u"甲的开端");
  Chapter("0001_书甲/0001_第一卷/0002_续.xml");
  Chapter("0002_书乙/0001_第一卷/0001_起.xml", u"乙的起");
  Chapter("0002_书乙/_x/0001_附.xml");
  Chapter("0003_序.xml");  // directly below the root

  EXPECT_EQ(Run("", true), (PublishCounts{5, 0}));
  EXPECT_EQ(endpoint_, "https://blog.example.com/xmlrpc.php");

  // One category per folder level, each under its parent; the top category for the root's own.
  std::map<std::string, std::pair<int, std::string>> byKey;  // "parent/name" -> id, slug
  // Keyed by parent id and name, because 第一卷 occurs twice.
  for (const auto& c : blog_.categories) byKey[std::to_string(c.parent) + "/" + c.name] = {c.id, c.slug};
  ASSERT_EQ(blog_.categories.size(), 6u);
  const int bookA = byKey.at("0/书甲").first;
  const int bookB = byKey.at("0/书乙").first;
  const int volumeA = byKey.at(std::to_string(bookA) + "/第一卷").first;
  const int volumeB = byKey.at(std::to_string(bookB) + "/第一卷").first;
  EXPECT_NE(volumeA, volumeB);
  // "_x" keeps its name, since a leading underscore is no number prefix.
  EXPECT_TRUE(byKey.count(std::to_string(bookB) + "/_x"));
  EXPECT_EQ(byKey.at("0/默认顶层").second, "morendingceng");
  EXPECT_EQ(byKey.at("0/书甲").second, "shujia");

  // Folders first, then chapters, in name order; the second 第一卷 is named by its id.
  EXPECT_EQ(blog_.PostTitles(), (std::vector<std::string>{"开端", "续", "起", "附", "序"}));
  // Only the second 第一卷 clashes with a name already used, so its chapter 起 alone goes through
  // wp.newPost with the category id. The others go through metaWeblog.newPost with the category
  // name, login in params 1 and 2, paragraphs wrapped in <p>, and publish set to true.
  for (const auto& c : blog_.calls) {
    if (c.method == "wp.newPost") {
      EXPECT_EQ(c.params[3].Member("post_title")->as<std::string>(), "起");
      EXPECT_EQ(c.params[3].Member("terms")->Member("category")->as<XmlRpcArray>(), XmlRpcArray{volumeB});
    }
    if (c.method == "metaWeblog.newPost" && c.params[3].Member("title")->as<std::string>() == "开端") {
      EXPECT_EQ(c.params[0], XmlRpcValue("True"));
      EXPECT_EQ(c.params[1], XmlRpcValue("编辑"));
      EXPECT_EQ(c.params[2], XmlRpcValue("秘密"));
      EXPECT_EQ(c.params[3].Member("description")->as<std::string>(), "<p>甲的开端</p>");
      EXPECT_EQ(c.params[3].Member("categories")->as<XmlRpcArray>(), XmlRpcArray{"第一卷"});
      EXPECT_EQ(c.params[4], XmlRpcValue(true));
    }
  }
  EXPECT_EQ(blog_.CountOf("wp.newPost"), 1);
  EXPECT_EQ(events_.titles.back(), "共用时 0时  0 分 0秒   success: 5   failed: 0");
  EXPECT_TRUE(events_.messages.empty());

  // A later run knows the categories it made and does not ask for them again.
  const std::size_t callsBefore = blog_.calls.size();
  // Two calls for two chapters: the categories made by the first run are known to the session and
  // are not requested again.
  EXPECT_EQ(Run("0001_书甲", true), (PublishCounts{2, 0}));
  EXPECT_EQ(blog_.calls.size(), callsBefore + 2);
}

// At the top, the category struct carries name and slug but no parent_id. The titles show the
// category being made before the post is announced.
TEST_F(PublishRunTest, CategoryCallCarriesNameSlugAndParentOnlyBelowTheTop) {
  Chapter("0001_唐诗/0001_静夜思.xml");
  Run("0001_唐诗/0001_静夜思.xml", false);
  ASSERT_GE(blog_.calls.size(), 1u);
  const ScriptedBlog::Request& create = blog_.calls[0];
  EXPECT_EQ(create.method, "wp.newCategory");
  EXPECT_EQ(create.params[0], XmlRpcValue(""));
  EXPECT_EQ(create.params[3], XmlRpcValue(XmlRpcStruct{{"name", "唐诗"}, {"slug", "tangshi"}}));
  EXPECT_EQ(events_.titles[0], "正在创建分类：唐诗");
  EXPECT_EQ(events_.titles[1], "创建分类成功： ");
  EXPECT_EQ(events_.titles[2], "success: 0   failed: 0  正在发布文章静夜思");
  EXPECT_EQ(events_.titles[3], "成功发布文章： 静夜思");
}

// Chapters before the chosen one in the same folder are skipped.
TEST_F(PublishRunTest, ChapterRunPostsItAndTheChaptersAfterIt) {
  for (const char* name : {"0001_一.xml", "0002_二.xml", "0003_三.xml", "0004_四.xml"}) Chapter(std::string("0001_书/") + name);
  EXPECT_EQ(Run("0001_书/0002_二.xml", false), (PublishCounts{3, 0}));
  EXPECT_EQ(blog_.PostTitles(), (std::vector<std::string>{"二", "三", "四"}));
}

// The top category is not remembered like folder categories: each run asks for it again, and the
// blog matches it by name.
TEST_F(PublishRunTest, ChapterBelowTheRootGoesToTheTopCategoryMadeEachRun) {
  Chapter("0001_序.xml");
  Run("0001_序.xml", false);
  Run("0001_序.xml", false);
  EXPECT_EQ(blog_.CountOf("wp.newCategory"), 2);
  EXPECT_EQ(blog_.calls[0].params[3], XmlRpcValue(XmlRpcStruct{{"name", "默认顶层"}, {"slug", "morendingceng"}}));
}

TEST_F(PublishRunTest, PassingFailuresAreRetriedWithTheAttemptInTheTitle) {
  Chapter("0001_书/0001_一.xml");
  int posts = 0;
  blog_.fail = [&](const ScriptedBlog::Request& c) -> std::optional<XmlRpcFailure> {
    // The first three post attempts time out and the fourth goes through.
    if (c.method != "metaWeblog.newPost" || ++posts > 3) return std::nullopt;
    return XmlRpcFailure{XmlRpcFailure::Kind::Transport, 0, 0, u"timed out"};
  };
  EXPECT_EQ(Run("0001_书", true), (PublishCounts{1, 0}));
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 4);
  // Retry titles count attempts from 2, followed by the success title and the summary.
  const std::vector<std::string> tail(events_.titles.end() - 5, events_.titles.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"正在尝试 第 2 次发布一", "正在尝试 第 3 次发布一", "正在尝试 第 4 次发布一",
                                            "成功发布文章： 一", "共用时 0时  0 分 0秒   success: 1   failed: 0"}));
}

// With ten retries a post is tried eleven times. In a folder run the first failed chapter ends the
// run, so 二 is never attempted.
TEST_F(PublishRunTest, BusyBlogTakesElevenAttemptsAndEndsAFolderRunButNotAChapterRun) {
  Chapter("0001_书/0001_一.xml");
  Chapter("0001_书/0002_二.xml");
  blog_.fail = [](const ScriptedBlog::Request& c) -> std::optional<XmlRpcFailure> {
    if (c.method == "wp.newCategory") return std::nullopt;
    return XmlRpcFailure{XmlRpcFailure::Kind::HttpStatus, 503, 0, u"服务器回答 HTTP 503"};
  };
  EXPECT_EQ(Run("0001_书", true), (PublishCounts{0, 1}));
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 11);
  EXPECT_EQ(blog_.PostTitles(), std::vector<std::string>(11, "一"));
  EXPECT_EQ(events_.titles.rbegin()[1], "发布文章失败： 一");
  EXPECT_EQ(events_.titles.back(), "共用时 0时  0 分 0秒   success: 0   failed: 1");
  EXPECT_EQ(events_.messages, std::vector<std::string>{"发布文章失败：服务器回答 HTTP 503"});

  // A chapter run goes on past a failed post, and says why only once.
  blog_.calls.clear();
  events_.messages.clear();
  // Calls were cleared, so 22 is eleven attempts for each of the two chapters; both fail, and the
  // message appears once.
  EXPECT_EQ(Run("0001_书/0001_一.xml", false), (PublishCounts{0, 2}));
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 22);
  EXPECT_EQ(events_.messages.size(), 1u);
}

// A fault from the blog is final: one attempt, the server's text as the message, and the run stops
// before 二.
TEST_F(PublishRunTest, RejectedPostIsNotRetriedAndStopsWithTheServersWords) {
  Chapter("0001_书/0001_一.xml");
  Chapter("0001_书/0002_二.xml");
  blog_.fail = [](const ScriptedBlog::Request& c) -> std::optional<XmlRpcFailure> {
    if (c.method == "wp.newCategory") return std::nullopt;
    return XmlRpcFailure{XmlRpcFailure::Kind::Fault, 0, 500, u"Sorry, your entry could not be posted."};
  };
  EXPECT_EQ(Run("0001_书/0001_一.xml", false), (PublishCounts{0, 1}));
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 1);
  EXPECT_EQ(events_.messages, std::vector<std::string>{"Sorry, your entry could not be posted."});
}

TEST_F(PublishRunTest, RetriesEndWhenTheirPausesAddUpToTheBudgetAndAStopCutsAPause) {
  Chapter("0001_书/0001_一.xml");
  blog_.fail = [](const ScriptedBlog::Request& c) -> std::optional<XmlRpcFailure> {
    if (c.method == "wp.newCategory") return std::nullopt;
    return XmlRpcFailure{XmlRpcFailure::Kind::Transport, 0, 0, u"reset"};
  };
  using std::chrono::milliseconds;
  // Pauses of 1 and 2 ms use up a budget of 3 ms: two retries, three attempts.
  EXPECT_EQ(Run("0001_书/0001_一.xml", false, RetryPolicy{10, milliseconds(1), milliseconds(4), milliseconds(3)}),
            (PublishCounts{0, 1}));
  // Pauses of 1 ms and 2 ms add up to the 3 ms budget, so two retries follow the first attempt.
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 3);

  // A stop during a minute-long pause ends the run at once, counting no failure.
  blog_.calls.clear();
  // Stops the run 100 ms into its first one-minute pause; the 30 s bound shows the pause was cut
  // short rather than waited out.
  std::thread stopper([this] {
    std::this_thread::sleep_for(milliseconds(100));
    stop_.Set();
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("0001_书/0001_一.xml", false, RetryPolicy{10, milliseconds(60000), milliseconds(60000), milliseconds(60000)}),
            (PublishCounts{0, 0}));
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 1);
}

// Every call is refused, so the first category request is the only call. The run reports the
// server's words and leaves the stop signal set.
TEST_F(PublishRunTest, WrongLoginStopsAtOnceWithTheServersWords) {
  Chapter("0001_书/0001_一.xml");
  blog_.fail = [](const ScriptedBlog::Request&) -> std::optional<XmlRpcFailure> {
    return XmlRpcFailure{XmlRpcFailure::Kind::Fault, 0, 403, u"Incorrect username or password."};
  };
  EXPECT_EQ(Run("", true), (PublishCounts{0, 0}));
  EXPECT_EQ(blog_.calls.size(), 1u);
  EXPECT_EQ(events_.messages, std::vector<std::string>{"Incorrect username or password."});
  EXPECT_TRUE(stop_.IsSet());
}

// Creating the category is retried too: 1 + 10 retries = 11 calls, all for 书, and its sub-folder 卷
// is never reached.
TEST_F(PublishRunTest, CategoryThatCannotBeMadeEndsTheRunWithItsMessage) {
  Chapter("0001_书/0001_卷/0001_一.xml");
  blog_.fail = [](const ScriptedBlog::Request&) -> std::optional<XmlRpcFailure> {
    return XmlRpcFailure{XmlRpcFailure::Kind::HttpStatus, 502, 0, u"服务器回答 HTTP 502"};
  };
  EXPECT_EQ(Run("", true), (PublishCounts{0, 0}));
  EXPECT_EQ(blog_.calls.size(), 11u);  // the top folder only: the path ends there
  EXPECT_EQ(events_.titles[1], "正在尝试第2次创建类别：书");
  EXPECT_EQ(events_.messages,
            std::vector<std::string>{"未能创建分类，请检查用户名、密码 或服务器忙  稍后再试\n服务器回答 HTTP 502"});
}

// The stop set during the first post does not undo that post, which counts as a success; 二 is not
// attempted.
TEST_F(PublishRunTest, StopFromOutsideEndsTheRunAfterThePostInProgress) {
  Chapter("0001_书/0001_一.xml");
  Chapter("0001_书/0002_二.xml");
  blog_.fail = [&](const ScriptedBlog::Request& c) -> std::optional<XmlRpcFailure> {
    if (c.method == "metaWeblog.newPost") stop_.Set();  // the window closes while the post is sent
    return std::nullopt;
  };
  EXPECT_EQ(Run("0001_书/0001_一.xml", false), (PublishCounts{1, 0}));
  EXPECT_EQ(blog_.PostTitles(), std::vector<std::string>{"一"});
}

// A stop set while a post is failing ends the retries after one attempt, with neither success nor
// failure counted.
TEST_F(PublishRunTest, StopDuringRetriesGivesUpWithoutCountingAFailure) {
  Chapter("0001_书/0001_一.xml");
  blog_.fail = [&](const ScriptedBlog::Request& c) -> std::optional<XmlRpcFailure> {
    if (c.method == "wp.newCategory") return std::nullopt;
    stop_.Set();
    return XmlRpcFailure{XmlRpcFailure::Kind::Transport, 0, 0, u"reset"};
  };
  EXPECT_EQ(Run("0001_书/0001_一.xml", false), (PublishCounts{0, 0}));
  EXPECT_EQ(blog_.CountOf("metaWeblog.newPost"), 1);
}

// PublishStatus "0" marks a chapter as read-only: it is not posted, nothing after it is posted,
// and the run counts nothing.
TEST_F(PublishRunTest, ReadOnlyChapterIsNotPostedAndEndsTheRun) {
  test::WriteChapter(Lib("0001_书/0001_一.xml"), {u"只读"}, u"0");
  Chapter("0001_书/0002_二.xml");
  EXPECT_EQ(Run("0001_书/0001_一.xml", false), (PublishCounts{0, 0}));
  EXPECT_TRUE(blog_.PostTitles().empty());
  EXPECT_EQ(events_.messages, std::vector<std::string>{"此文章仅供阅读。请自己导入TXT小说，然后再发布"});
}

// PublishStatus "1" is posted. Each paragraph becomes its own <p>, and the text escaped in the
// file reaches the post as A&B<C. A chapter file that does not exist counts as one failure with
// its own message.
TEST_F(PublishRunTest, ChapterWithExplicitPublishStatusAndMissingChapterFile) {
  test::WriteChapter(Lib("0001_书/0001_一.xml"), {u"第一段", u"A&B<C"}, u"1");
  EXPECT_EQ(Run("0001_书/0001_一.xml", false), (PublishCounts{1, 0}));
  EXPECT_EQ(blog_.calls.back().params[3].Member("description")->as<std::string>(), "<p>第一段</p><p>A&B<C</p>");

  EXPECT_EQ(Run("0001_书/0009_无.xml", false), (PublishCounts{0, 1}));
  EXPECT_EQ(events_.messages, std::vector<std::string>{"文件不存在或正在使用中"});
}

// When connecting fails, the connector's error text is shown as the message, the run counts
// nothing, and the blog receives no call.
TEST_F(PublishRunTest, AddressThatCannotBeUsedIsShownAndNothingIsSent) {
  session_.connect = [](const std::string&, const BlogLogin&, std::u16string& error) {
    error = u"博客地址无效：https://";
    return std::unique_ptr<XmlRpcCaller>();
  };
  Chapter("0001_书/0001_一.xml");
  EXPECT_EQ(Run("0001_书", true), (PublishCounts{0, 0}));
  EXPECT_EQ(events_.messages, std::vector<std::string>{"博客地址无效：https://"});
  EXPECT_TRUE(blog_.calls.empty());
}

}  // namespace
}  // namespace zerrin
