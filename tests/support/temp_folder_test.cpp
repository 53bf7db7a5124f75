// The temporary folder the tests stand on: fresh, named as asked, spelled both ways, and gone
// with everything in it once the owner is done.

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_system.h"

namespace zerrin::test {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsAFreshEmptyFolderUnderTheTemporaryFolder) {
  const TempFolder a("zerrin_support");
  const TempFolder b("zerrin_support");
  EXPECT_NE(a.path(), b.path());
  for (const TempFolder* t : {&a, &b}) {
    EXPECT_TRUE(fs::is_directory(t->path()));
    EXPECT_TRUE(fs::is_empty(t->path()));
    EXPECT_TRUE(fs::equivalent(t->path().parent_path(), fs::temp_directory_path())) << t->path();
    EXPECT_EQ(t->path().filename().string().rfind("zerrin_support-", 0), 0u) << t->path();
  }
}

TEST(TempFolder, WideFormEndsWithASeparatorAndNamesTheSameFolder) {
  const TempFolder t;
  ASSERT_FALSE(t.folder().empty());
  EXPECT_EQ(t.folder().back(), u'/');
  EXPECT_EQ(t.folder(), FromPath(t.path()) + u"/");
  EXPECT_EQ(t.File(u"书/第一章.xml"), t.folder() + u"书/第一章.xml");
  ASSERT_TRUE(CreateFolderPath(t.File(u"书/第一章.xml")));
  EXPECT_TRUE(fs::is_directory(t.path() / "书"));
}

TEST(TempFolder, IsRemovedWithItsContents) {
  fs::path kept;
  {
    const TempFolder t;
    kept = t.path();
    fs::create_directories(kept / "a" / "b");
    std::ofstream(kept / "a" / "b" / "file.txt") << "text";
  }
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace zerrin::test
