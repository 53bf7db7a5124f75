#include "support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

#include "platform/file_system.h"

namespace zerrin::test {

TempFolder::TempFolder(std::string_view label) {
  std::string pattern = (std::filesystem::temp_directory_path() / label).string() + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
  folder_ = FromPath(path_) + u"/";
}

TempFolder::~TempFolder() {
  // A destructor must not throw; a folder that cannot be removed is left behind.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace zerrin::test
