#include "platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr unsigned kUtf8NameFlag = 1u << 11;
constexpr unsigned kUnixHost = 3;

Error DamagedArchive() { return MakeError(ErrorCode::Damaged, u"压缩包已损坏"); }

}  // namespace

struct ZipReader::Handle {
  unzFile file = nullptr;
  std::vector<unz64_file_pos> positions;  // where each entry's header is, for Extract
  ~Handle() {
    if (file) unzClose(file);
  }
};

ZipReader::ZipReader(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ZipReader::~ZipReader() = default;

Result<std::unique_ptr<ZipReader>> ZipReader::Open(std::u16string_view path) {
  if (!FileExists(path)) return MakeError(ErrorCode::NotFound, u"找不到文件：" + std::u16string(path));
  auto handle = std::make_unique<Handle>();
  handle->file = unzOpen64(ToPath(path).c_str());
  if (!handle->file) return DamagedArchive();

  std::vector<ZipEntry> entries;
  int status = unzGoToFirstFile(handle->file);
  while (status == UNZ_OK) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(handle->file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      return DamagedArchive();
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(handle->file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
      return DamagedArchive();
    unz64_file_pos position{};
    if (unzGetFilePos64(handle->file, &position) != UNZ_OK) return DamagedArchive();
    handle->positions.push_back(position);

    ZipEntry entry;
    entry.directory = !name.empty() && name.back() == '/';
    entry.name = std::move(name);
    entry.utf8Name = (info.flag & kUtf8NameFlag) != 0;
    entry.size = info.uncompressed_size;
    const unsigned host = static_cast<unsigned>(info.version >> 8);
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
    entry.symlink = host == kUnixHost && S_ISLNK(mode);
    if (host == kUnixHost) entry.mode = mode & 07777;
    entries.push_back(std::move(entry));
    status = unzGoToNextFile(handle->file);
  }
  if (status != UNZ_END_OF_LIST_OF_FILE) return DamagedArchive();

  std::unique_ptr<ZipReader> reader(new ZipReader(std::move(handle)));
  reader->entries_ = std::move(entries);
  return reader;
}

Status ZipReader::Extract(std::size_t index, std::u16string_view destination) {
  if (index >= entries_.size()) return MakeError(ErrorCode::InvalidArgument);
  unzFile file = handle_->file;
  if (unzGoToFilePos64(file, &handle_->positions[index]) != UNZ_OK) return DamagedArchive();
  if (unzOpenCurrentFile(file) != UNZ_OK) return DamagedArchive();

  const std::string target = ToPath(destination).string();
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    unzCloseCurrentFile(file);
    return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  }
  const std::uint64_t declared = entries_[index].size;
  std::uint64_t written = 0;
  Status result = Ok();
  char buffer[64 * 1024];
  for (;;) {
    const int n = unzReadCurrentFile(file, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || written + static_cast<std::uint64_t>(n) > declared) {
      result = DamagedArchive();
      break;
    }
    for (int done = 0; done < n;) {
      const ssize_t w = ::write(fd, buffer + done, static_cast<std::size_t>(n - done));
      if (w <= 0) {
        result = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
        break;
      }
      done += static_cast<int>(w);
    }
    if (!result) break;
    written += static_cast<std::uint64_t>(n);
  }
  // Closing checks the CRC once all the data was read.
  const int closed = unzCloseCurrentFile(file);
  if (result && (closed != UNZ_OK || written != declared)) result = DamagedArchive();
  const unsigned given = entries_[index].mode;
  const mode_t safe = given == 0 ? 0644 : static_cast<mode_t>((given & 0755) | 0600);
  if (result && ::fchmod(fd, safe) != 0) result = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  if (::close(fd) != 0 && result) result = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  if (!result) ::unlink(target.c_str());
  return result;
}

}  // namespace zerrin
