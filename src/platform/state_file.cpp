/*
 * Reads a state file under a size cap, checking the size both before and after reading, and moves
 * a damaged file aside under a name stamped with local time, trying numbered variants until one is
 * free. DamagedFileMessage builds the notice shown once that move has succeeded.
 */
#include "platform/state_file.h"

#include <filesystem>

#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace fs = std::filesystem;

StateFileBytes ReadStateFile(std::u16string_view path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(ToPath(path), ec);
  if (ec) return {};
  if (size > kMaxStateFileBytes) return {StateFileBytes::Kind::TooLarge, {}};
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return {};
  // The file may have grown since its size was asked.
  if (bytes->size() > kMaxStateFileBytes) return {StateFileBytes::Kind::TooLarge, {}};
  return {StateFileBytes::Kind::Read, std::move(*bytes)};
}

Result<std::u16string> SetDamagedFileAside(std::u16string_view path, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &local);
  const std::u16string base = std::u16string(path) + Utf8ToWide(stamp);
  std::error_code ec;
  // Tries the plain stamped name, then "-2" up to "-99"; when all are taken or the rename fails,
  // the file stays where it was and WriteFailed is returned.
  for (int n = 1; n < 100; ++n) {
    const std::u16string aside = n == 1 ? base : base + Format(u"-%d", n);
    if (fs::exists(ToPath(aside), ec)) continue;
    fs::rename(ToPath(path), ToPath(aside), ec);
    if (ec) break;
    return aside;
  }
  return MakeError(ErrorCode::WriteFailed, u"无法保留损坏的文件：" + std::u16string(path));
}

std::u16string DamagedFileMessage(std::u16string_view what, std::u16string_view keptAs) {
  return Format(u"%s已损坏，无法读取。原文件已保存为\n%s\n现在使用默认设置。", what, keptAs);
}

}  // namespace zerrin
