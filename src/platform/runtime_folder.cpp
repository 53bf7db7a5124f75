#include "platform/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace zerrin {
namespace {

// A folder (not a link to one) of this user that no one else may read, write or enter.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0;
}

std::string MakePrivateFolder(const std::string& base) {
  const std::string fixed = base + "/zerrin-runtime-" + std::to_string(::geteuid());
  ::mkdir(fixed.c_str(), 0700);  // fails harmlessly when it is there from an earlier start
  if (IsPrivateFolder(fixed)) return fixed;
  // The usual name is taken by something else: a fresh folder (mkdtemp makes it 0700).
  std::string pattern = fixed + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) return {};
  return name.data();
}

}  // namespace

std::string EnsureRuntimeFolder(const std::string& base) {
  if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return set;
  const std::string folder = MakePrivateFolder(base);
  if (!folder.empty()) ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

}  // namespace zerrin
