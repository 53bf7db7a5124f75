#pragma once
// A fresh folder under the system's temporary folder for one test or fixture.

#include <filesystem>
#include <string>
#include <string_view>

namespace zerrin::test {

// Creates a new, empty, uniquely named folder "<label>-XXXXXX" under the temporary folder and
// removes it with everything in it when destroyed. Throws std::system_error when the folder
// cannot be made (GoogleTest reports that as a failure of the test that wanted it).
class TempFolder final {
 public:
  explicit TempFolder(std::string_view label = "zerrin");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the program spells paths: "/"-separated and ending with "/".
  const std::u16string& folder() const { return folder_; }
  // `name` (a relative, "/"-separated path) under the folder.
  std::u16string File(std::u16string_view name) const { return folder_ + std::u16string(name); }

 private:
  std::filesystem::path path_;
  std::u16string folder_;
};

}  // namespace zerrin::test
