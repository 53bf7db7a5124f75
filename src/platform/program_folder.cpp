#include "platform/program_folder.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

// The library's folder inside the program folder (the library layer's name for it).
constexpr std::u16string_view kLibrary = u"藏书库";

// Copies `from` to `to` under a name of this process's own, renamed into place, so a start cut
// short leaves no half file that a later start would take as present. The template may be
// read-only (an installed program); the copy is the reader's to change.
bool CopyFileWhole(const fs::path& from, const fs::path& to) {
  fs::path temporary = to;
  temporary += ".part" + std::to_string(::getpid());
  std::error_code ec;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (!ec) fs::rename(temporary, to, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

// Copies the regular files under `from` that `to` lacks. Returns false when one could not be
// copied.
bool CopyMissingFiles(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;
  bool ok = true;
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const fs::path target = to / it->path().lexically_relative(from);
    if (fs::exists(target, fileError)) continue;
    fs::create_directories(target.parent_path(), fileError);
    ok = CopyFileWhole(it->path(), target) && ok;
  }
  return ok && !ec;
}

}  // namespace

std::u16string UserProgramFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return FolderPath(JoinPath(PathFromBytes(xdgDataHome), u"zerrin"));
  if (home && home[0] == '/') return FolderPath(JoinPath(PathFromBytes(home), u".local/share/zerrin"));
  return {};
}

std::u16string TemplateFolder(const std::u16string& executableFolder) {
  const std::u16string folder = FolderPath(executableFolder);
  if (FolderExists(JoinPath(folder, u"control"))) return folder;
  const fs::path installed = (ToPath(folder) / ".." / "share" / "zerrin").lexically_normal();
  std::error_code ec;
  if (fs::is_directory(installed / "control", ec)) return FolderPath(FromPath(installed));
  return {};
}

Status SeedProgramFolder(const std::u16string& templateFolder, const std::u16string& folder) {
  const fs::path target = ToPath(folder);
  std::error_code ec;
  const bool firstStart = !fs::is_directory(target / "control", ec);
  fs::create_directories(target / "control", ec);
  fs::create_directories(target / ToPath(kLibrary), ec);
  if (!fs::is_directory(target / "control", ec) || !fs::is_directory(target / ToPath(kLibrary), ec))
    return MakeError(ErrorCode::WriteFailed, u"cannot create the program folder " + folder);
  if (templateFolder.empty()) return {};
  const fs::path source = ToPath(templateFolder);
  bool copied = CopyMissingFiles(source / "control", target / "control");
  if (firstStart) copied = CopyMissingFiles(source / ToPath(kLibrary), target / ToPath(kLibrary)) && copied;
  if (!copied) return MakeError(ErrorCode::WriteFailed, u"some files of " + templateFolder + u" could not be copied to " + folder);
  return {};
}

}  // namespace zerrin
