/*
 * Judges, extracts and places a zip package. PlanUnpack turns the archive's entries into a checked
 * plan without writing anything. UnpackPackage extracts that plan into staging/files, uses
 * CheckPlace to confirm that no name in the target is held by something of the other kind, and
 * only then calls MoveIntoPlace. A refusal, an extraction error or a clash returns before any
 * installed file changes.
 */
#include "update/package_unpack.h"

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "update/package_move.h"
#include "update/package_path.h"

namespace zerrin {
namespace fs = std::filesystem;
namespace {

Error Conflict(const fs::path& where) {
  return MakeError(ErrorCode::WriteFailed, u"无法安装更新：" + FromPath(where) + u" 已被占用");
}

// Checked before anything moves, so a clash never leaves half a package in place.
Status CheckPlace(const fs::path& target, const std::vector<PlannedEntry>& plan) {
  std::error_code ec;
  for (const PlannedEntry& entry : plan) {
    const fs::path destination = target / ToPath(entry.relative);
    // Every folder on the way must be a folder or missing.
    for (fs::path folder = destination.parent_path(); folder != target && folder.has_relative_path();
         folder = folder.parent_path()) {
      if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return Conflict(folder);
    }
    // An existing entry of the same kind is accepted and later replaced; a file where a folder
    // goes, or the reverse, is refused.
    if (fs::exists(destination, ec) && fs::is_directory(destination, ec) != entry.directory) return Conflict(destination);
  }
  return Ok();
}

}  // namespace

Result<std::vector<PlannedEntry>> PlanUnpack(const std::vector<ZipEntry>& entries, const UnpackLimits& limits,
                                             std::u16string_view folder) {
  if (entries.size() > limits.maxEntries) return MakeError(ErrorCode::Refused, u"更新包中的文件过多，已拒绝");
  std::vector<PlannedEntry> plan;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipEntry& entry = entries[i];
    std::u16string name = ZipEntryName(entry.name, entry.utf8Name);
    if (entry.symlink) return MakeError(ErrorCode::Refused, u"更新包中含有链接，已拒绝：" + name);
    std::u16string_view bare = name;
    // Folder entries end in a separator, which is dropped so SafeRelativePath does not refuse the
    // empty last part.
    if (entry.directory) bare.remove_suffix(1);
    Result<std::u16string> relative = SafeRelativePath(bare);
    if (!relative) return MakeError(ErrorCode::Refused, u"更新包中的文件路径不安全，已拒绝：" + name);
    // Joined with folder so the check sees the path from the program folder; e.g. folder "control"
    // and entry "preset.ini" give "control/preset.ini", which is refused.
    const std::u16string why = ProtectedTarget(JoinPath(folder, *relative));
    if (!why.empty()) return MakeError(ErrorCode::Refused, why);
    // Testing the entry alone first keeps a huge declared size from wrapping total around below
    // the limit.
    if (entry.size > limits.maxUnpackedBytes || total + entry.size > limits.maxUnpackedBytes)
      return MakeError(ErrorCode::Refused, u"更新包解压后过大，已拒绝：" + name);
    total += entry.size;
    plan.push_back({i, std::move(*relative), entry.directory});
  }
  return plan;
}

Status UnpackPackage(const fs::path& archive, const fs::path& staging, const fs::path& target,
                     const UnpackLimits& limits, std::u16string_view folder) {
  Result<std::unique_ptr<ZipReader>> reader = ZipReader::Open(FromPath(archive));
  if (!reader) return reader.error();
  Result<std::vector<PlannedEntry>> plan = PlanUnpack((*reader)->entries(), limits, folder);
  if (!plan) return plan.error();

  std::error_code ec;
  const fs::path files = staging / "files";
  for (const PlannedEntry& entry : *plan) {
    const fs::path staged = files / ToPath(entry.relative);
    if (entry.directory) {
      fs::create_directories(staged, ec);
      if (ec) return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + FromPath(staged));
      continue;
    }
    fs::create_directories(staged.parent_path(), ec);
    // A later entry of the same name replaces the earlier one, as unpacking in order would.
    fs::remove(staged, ec);
    if (Status s = (*reader)->Extract(entry.index, FromPath(staged)); !s) return s;
  }

  if (Status s = CheckPlace(target, *plan); !s) return s;
  return MoveIntoPlace(staging, target, *plan, limits.movePause);
}

}  // namespace zerrin
