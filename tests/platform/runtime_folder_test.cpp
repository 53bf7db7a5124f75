/*
 * Tests how EnsureRuntimeFolder picks XDG_RUNTIME_DIR; the fixture clears the variable before each
 * test and puts the old value back afterwards. A value that is already set is returned unchanged
 * and nothing is created under the base folder. Without one, a 0700 folder named after the
 * effective user id is made, exported and found again by a later call. An open folder, a link or a
 * file at that name is passed over for a fresh folder whose name starts with that name and a dash.
 */
#include "platform/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

// Unsets XDG_RUNTIME_DIR for one test and puts the old value back afterwards.
class RuntimeFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    if (saved_) ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }
  static mode_t Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    // lstat reports a link itself rather than what it points to; the mask keeps the permission and
    // special bits and drops the file type.
    return info.st_mode & 07777;
  }
  // For effective user id 1000 this is <base>/zerrin-runtime-1000.
  std::string Fixed() const { return base_.path().string() + "/zerrin-runtime-" + std::to_string(::geteuid()); }

  test::TempFolder base_{"runtime"};
  std::optional<std::string> saved_;
};

TEST_F(RuntimeFolderTest, ASetFolderIsKept) {
  ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  EXPECT_EQ(EnsureRuntimeFolder(base_.path().string()), "/run/user/4242");
  EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/4242");
  EXPECT_TRUE(fs::is_empty(base_.path()));
}

TEST_F(RuntimeFolderTest, WithoutOneAPrivateFolderIsMadeAndUsedAgain) {
  const std::string folder = EnsureRuntimeFolder(base_.path().string());
  EXPECT_EQ(folder, Fixed());
  EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), folder.c_str());
  EXPECT_EQ(Mode(folder), 0700u);
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(EnsureRuntimeFolder(base_.path().string()), folder);  // a later start finds it
}

TEST_F(RuntimeFolderTest, ANameOthersCouldUseIsPassedOverForAFreshFolder) {
  // Open to others, a link, or a file: none is private, so each gives way to a new folder.
  for (const int kind : {0, 1, 2}) {
    fs::remove_all(Fixed());
    if (kind == 0) {
      fs::create_directory(Fixed());
      // perms::all is 0777, readable and writable by everyone.
      fs::permissions(Fixed(), fs::perms::all);
    } else if (kind == 1) {
      fs::create_directory_symlink(base_.path(), Fixed());
    } else {
      std::ofstream(Fixed()) << "not a folder";
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = EnsureRuntimeFolder(base_.path().string());
    EXPECT_NE(folder, Fixed()) << kind;
    // rfind from position 0 finds the prefix only when the folder's name starts with it.
    EXPECT_EQ(folder.rfind(Fixed() + "-", 0), 0u) << folder;
    // symlink_status does not follow links, so a link to a directory would not pass.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder))) << kind;
    EXPECT_EQ(Mode(folder), 0700u) << kind;
  }
}

}  // namespace
}  // namespace zerrin
