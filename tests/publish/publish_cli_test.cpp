// `zerrin publish` against the test blog, as a user runs it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "blog_server.h"
#include "cli/run_zerrin.h"
#include "publish_fixtures.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh temporary folder holding a library with one book folder of two chapters
// and one chapter lying directly in the library, so a whole-library publish yields three posts and
// two categories.
class PublishCliTest : public ::testing::Test {
 protected:
  PublishCliTest() {
    test::WriteChapter(library_ / fs::u8path("0001_书甲/0001_开端.xml"), {u"开端正文"});
    test::WriteChapter(library_ / fs::u8path("0001_书甲/0002_续.xml"), {u"续正文"});
    test::WriteChapter(library_ / fs::u8path("0002_序.xml"), {u"序正文"});
  }
  // Publish puts the password into the process environment; clearing it here keeps it from
  // reaching later tests, such as the one that needs the variable absent.
  ~PublishCliTest() override { ::unsetenv("ZERRIN_BLOG_PASSWORD"); }

  // Runs the command line as a user would: the password goes in ZERRIN_BLOG_PASSWORD rather than
  // in the arguments, and standard input comes from /dev/null so nothing can be read
  // interactively.
  test::Outcome Publish(const std::string& target, const std::string& password, const std::string& site) {
    ::setenv("ZERRIN_BLOG_PASSWORD", password.c_str(), 1);
    return test::Zerrin("--folder '" + temp_.path().string() + "' publish '" + target + "' --site " + site +
                        " --user editor < /dev/null");
  }

  // Declared before library_, which is initialised from it; members are built in declaration
  // order.
  test::TempFolder temp_{"zerrin_publish_cli"};
  fs::path library_ = temp_.path() / "藏书库";
};

TEST_F(PublishCliTest, PublishesTheLibraryRootAndAChapterAndExitsZeroOnlyWhenAllPosted) {
  test::BlogServer server(temp_.path());
  test::Outcome run = Publish(library_.string(), "secret", server.Site());
  EXPECT_EQ(run.status, 0) << run.out;
  // The summary shows zero elapsed time, so the whole run has to finish in under a second.
  EXPECT_NE(run.out.find("共用时 0时  0 分 0秒   success: 3   failed: 0"), std::string::npos) << run.out;
  ASSERT_EQ(server.Posts().size(), 3u);
  // The chapter lying directly in the library is posted last, after the book folder's two
  // chapters.
  EXPECT_EQ(server.Posts()[2].title, "序");
  EXPECT_EQ(server.Categories().size(), 2u);  // 书甲 and 默认顶层

  // A chapter run posts that chapter and the ones after it in its folder; 0002_续 is the last, so
  // exactly one more post arrives, taking the count from 3 to 4.
  run = Publish((library_ / fs::u8path("0001_书甲/0002_续.xml")).string(), "secret", server.Site());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(server.Posts().size(), 4u);

  // A refused login must give exit status 1, show the server's own words and never echo the
  // password that was tried.
  run = Publish(library_.string(), "not-the-password", server.Site());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Incorrect username or password."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("not-the-password"), std::string::npos);
}

// Status 2 marks usage errors: no target, or an empty site. Status 1 marks a target that is the
// temporary folder itself, or a chapter file that does not exist.
TEST_F(PublishCliTest, RefusesWhatIsNotInTheLibraryAndBadUsage) {
  EXPECT_EQ(test::Zerrin("publish").status, 2);
  EXPECT_EQ(Publish(library_.string(), "secret", "").status, 2);
  EXPECT_EQ(Publish(temp_.path().string(), "secret", "http://127.0.0.1:9").status, 1);
  EXPECT_EQ(Publish((library_ / "nothing.xml").string(), "secret", "http://127.0.0.1:9").status, 1);
}

// Without a terminal and without the variable, the command has to stop with status 2 and name the
// variable it reads.
TEST_F(PublishCliTest, WithoutPasswordOrTerminalItSaysSo) {
  // With a terminal the password would be asked there.
  if (const int tty = ::open("/dev/tty", O_RDWR); tty >= 0) {
    ::close(tty);
    GTEST_SKIP() << "a terminal is at hand";
  }
  ::unsetenv("ZERRIN_BLOG_PASSWORD");
  const test::Outcome run = test::Zerrin("--folder '" + temp_.path().string() + "' publish '" + library_.string() +
                                         "' --site http://127.0.0.1:9 --user editor < /dev/null");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("ZERRIN_BLOG_PASSWORD"), std::string::npos);
}

}  // namespace
}  // namespace zerrin
