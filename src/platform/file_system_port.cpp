/*
 * Implements LocalFileSystem by forwarding to the free functions of file_system.h and turning
 * their false or empty answers into Status and Result errors with Chinese messages naming the
 * path. Removal and renaming look at links themselves rather than their targets.
 */
#include "platform/file_system_port.h"

#include <cstdio>
#include <filesystem>

namespace zerrin {
namespace fs = std::filesystem;

Result<std::string> LocalFileSystem::ReadFile(std::u16string_view path) {
  if (std::optional<std::string> bytes = ReadFileBytes(path)) return std::move(*bytes);
  // The kind of failure is decided after the read fails: a path that exists, a folder included, is
  // Unreadable.
  if (!zerrin::FileExists(path) && !zerrin::FolderExists(path))
    return MakeError(ErrorCode::NotFound, u"找不到文件：" + std::u16string(path));
  return MakeError(ErrorCode::Unreadable, u"无法读取文件：" + std::u16string(path));
}

Status LocalFileSystem::WriteFile(std::u16string_view path, std::string_view bytes) {
  if (WriteFileAtomic(path, bytes)) return Ok();
  return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(path));
}

std::vector<FolderEntry> LocalFileSystem::ListFolder(std::u16string_view folder) { return ListFolderSorted(folder); }

bool LocalFileSystem::FileExists(std::u16string_view path) { return zerrin::FileExists(path); }

bool LocalFileSystem::FolderExists(std::u16string_view path) { return zerrin::FolderExists(path); }

Status LocalFileSystem::CreateFolderPath(std::u16string_view path) {
  if (zerrin::CreateFolderPath(path)) return Ok();
  return MakeError(ErrorCode::WriteFailed, u"无法创建文件夹：" + std::u16string(path));
}

Status LocalFileSystem::RemoveFile(std::u16string_view path) {
  const fs::path target = ToPath(path);
  std::error_code ec;
  // symlink_status judges the link itself: a dangling link exists, and a link to a folder is
  // removed as a file.
  const fs::file_status status = fs::symlink_status(target, ec);
  if (!fs::exists(status)) return MakeError(ErrorCode::NotFound, u"找不到文件：" + std::u16string(path));
  if (fs::is_directory(status)) return MakeError(ErrorCode::Refused, u"不是文件：" + std::u16string(path));
  if (!fs::remove(target, ec) || ec) return MakeError(ErrorCode::WriteFailed, u"无法删除文件：" + std::u16string(path));
  return Ok();
}

Status FileSystem::RemoveEmptyFolder(std::u16string_view path) {
  const fs::path target = ToPath(path);
  std::error_code ec;
  // A link to a folder is not a folder here, so it reports NotFound; a non-empty folder makes
  // remove fail and gives WriteFailed.
  if (!fs::is_directory(fs::symlink_status(target, ec))) return MakeError(ErrorCode::NotFound, u"找不到目录：" + std::u16string(path));
  if (fs::remove(target, ec) && !ec) return Ok();
  return MakeError(ErrorCode::WriteFailed, u"无法删除目录：" + std::u16string(path));
}

Status LocalFileSystem::Rename(std::u16string_view from, std::u16string_view to) {
  const fs::path source = ToPath(from);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(source, ec)))
    return MakeError(ErrorCode::NotFound, u"找不到文件：" + std::u16string(from));
  // std::rename replaces an existing file at `to` in one step.
  if (std::rename(source.c_str(), ToPath(to).c_str()) != 0)
    return MakeError(ErrorCode::WriteFailed, u"无法改名：" + std::u16string(from) + u" → " + std::u16string(to));
  return Ok();
}

}  // namespace zerrin
