/*
 * Implements the "/"-separated wide-path file operations on top of std::filesystem and POSIX
 * calls, converting each path through PathToBytes and PathFromBytes. Queries swallow errors and
 * answer false, empty or nothing. Whole-file writes go through AtomicFileWriter, and
 * RemoveStaleTemporaries clears hidden ".tmp" files older than a given age.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>

#include "platform/atomic_file.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace fs = std::filesystem;

fs::path ToPath(std::u16string_view path) { return fs::path(PathToBytes(path)); }
std::u16string FromPath(const fs::path& path) { return PathFromBytes(path.native()); }

std::u16string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read the program folder falls back to the working folder, "./".
  return ec ? u"./" : FolderPath(FromPath(exe.parent_path()));
}

std::u16string AbsoluteFolder(std::u16string_view folder) {
  std::error_code ec;
  const fs::path p = fs::absolute(ToPath(folder), ec);
  // On failure the folder is kept as given, only passed through FolderPath.
  return ec ? FolderPath(folder) : FolderPath(FromPath(p));
}

bool CreateFolderPath(std::u16string_view path) {
  bool ok = true;
  // Starting at 1 skips the leading "/" of an absolute path; "/a/b/c.txt" tries "/a" and then
  // "/a/b", never "c.txt".
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] != u'/') continue;
    const fs::path prefix = ToPath(path.substr(0, i));
    std::error_code ec;
    if (!fs::is_directory(prefix, ec)) {
      fs::create_directory(prefix, ec);
      // A folder that appeared anyway, for example made by another process meanwhile, still counts
      // as success.
      if (ec && !fs::is_directory(prefix)) ok = false;
    }
  }
  return ok;
}

bool FileExists(std::u16string_view path) {
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool FolderExists(std::u16string_view path) {
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

std::vector<FolderEntry> ListFolderSorted(std::u16string_view folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = ::opendir(PathToBytes(folder).c_str());
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // The file system did not say, or a link: what it leads to decides.
      struct stat info {};
      // Flags of 0 follow the link, so a link to a folder lists as a folder and a broken link as a
      // file.
      isFolder = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }
    entries.push_back({PathFromBytes(name), isFolder});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return NameLess(a.name, b.name); });
  return entries;
}

std::optional<std::string> ReadFileBytes(std::u16string_view path) {
  const fs::path file = ToPath(path);
  // A folder opens as a stream on Linux and reports a nonsense size.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  // The size comes from seeking to the end; an empty file returns an empty string, not nothing.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    // Trims to what was actually read, in case the file shrank after its size was taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

bool WriteFileAtomic(std::u16string_view path, std::string_view bytes) {
  std::optional<AtomicFileWriter> file = AtomicFileWriter::Create(path);
  // Stops at the first failing step; nothing is committed unless the whole write succeeded.
  return file && file->WriteAt(0, bytes) && file->Commit();
}

int RemoveStaleTemporaries(std::u16string_view folder, std::chrono::seconds age) {
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  // An error from the iterator ends the scan; errors on single files only skip that file.
  for (fs::directory_iterator it(ToPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Accepts hidden names ending in ".tmp" of at least five characters, such as ".a.tmp"; ".tmp"
    // alone is left.
    if (name.size() < 5 || name.front() != '.' || !name.ends_with(".tmp")) continue;
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const auto written = fs::last_write_time(it->path(), fileEc);
    if (fileEc || now - written < age) continue;
    if (fs::remove(it->path(), fileEc)) ++removed;
  }
  return removed;
}

}  // namespace zerrin
