/*
 * Reads and writes zip archives through minizip. ZipReader::Open walks the central directory once,
 * keeping each entry's details and the position of its header; Extract and Read jump back to that
 * position and accept the data only when its length matches the declared size and closing reports
 * no error. ZipWriter writes into a temporary file beside the target, and Finish renames it into
 * place. If Finish never succeeds, the Handle destructor closes and deletes that temporary file.
 */
#include "platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <random>

#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// General purpose bit 11 of the zip format marks a name as UTF-8.
constexpr unsigned kUtf8NameFlag = 1u << 11;
// In the upper byte of "version made by", the zip format's value for Unix; only then do the
// external attributes carry a Unix mode.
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
  // Checked first so that a missing file gives NotFound rather than Damaged.
  if (!FileExists(path)) return MakeError(ErrorCode::NotFound, u"找不到文件：" + std::u16string(path));
  auto handle = std::make_unique<Handle>();
  handle->file = unzOpen64(ToPath(path).c_str());
  if (!handle->file) return DamagedArchive();

  std::vector<ZipEntry> entries;
  int status = unzGoToFirstFile(handle->file);
  while (status == UNZ_OK) {
    unz_file_info64 info{};
    // The first call only learns the name's length; the second fills a buffer of that size.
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
    // The upper 16 bits of the external attributes hold the Unix st_mode; 07777 keeps only the
    // permission, setuid, setgid and sticky bits.
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
    entry.symlink = host == kUnixHost && S_ISLNK(mode);
    if (host == kUnixHost) entry.mode = mode & 07777;
    entries.push_back(std::move(entry));
    // Entries are gathered locally and given to a reader only when the walk ends at the end of the
    // list; any other status means damage and no reader.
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
  // O_EXCL fails when anything, even a symlink, already has this name, so no existing file is
  // overwritten.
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
    // More data than the entry declares is treated as damage and stops at once.
    if (n < 0 || written + static_cast<std::uint64_t>(n) > declared) {
      result = DamagedArchive();
      break;
    }
    // Loops until the whole chunk is written, since write may take only part of it.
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
  // Mode 0 gets 0644; other modes lose group and other write, setuid, setgid and sticky, while
  // owner read and write are forced on: 04777 becomes 0755 and 0444 becomes 0644.
  const mode_t safe = given == 0 ? 0644 : static_cast<mode_t>((given & 0755) | 0600);
  if (result && ::fchmod(fd, safe) != 0) result = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  if (::close(fd) != 0 && result) result = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  // The descriptor is closed first; on any failure the partial file is removed.
  if (!result) ::unlink(target.c_str());
  return result;
}

Result<std::string> ZipReader::Read(std::size_t index, std::uint64_t maxBytes) {
  if (index >= entries_.size()) return MakeError(ErrorCode::InvalidArgument);
  const std::uint64_t declared = entries_[index].size;
  // Refused before anything is read when the declared size exceeds the caller's limit.
  if (declared > maxBytes) return MakeError(ErrorCode::Refused, u"压缩包中的文件过大");
  unzFile file = handle_->file;
  if (unzGoToFilePos64(file, &handle_->positions[index]) != UNZ_OK) return DamagedArchive();
  if (unzOpenCurrentFile(file) != UNZ_OK) return DamagedArchive();
  std::string data;
  data.reserve(static_cast<std::size_t>(declared));
  char buffer[64 * 1024];
  bool whole = true;
  for (;;) {
    const int n = unzReadCurrentFile(file, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || data.size() + static_cast<std::uint64_t>(n) > declared) {
      whole = false;
      break;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  // Closing checks the CRC once all the data was read.
  const int closed = unzCloseCurrentFile(file);
  if (!whole || closed != UNZ_OK || data.size() != declared) return DamagedArchive();
  return data;
}

struct ZipWriter::Handle {
  zipFile file = nullptr;
  std::string temporary;
  std::string target;
  bool failed = false;
  // The destructor closes any open archive and deletes the temporary file unless Finish cleared
  // its name.
  ~Handle() {
    if (file) zipClose(file, nullptr);
    if (!temporary.empty()) std::remove(temporary.c_str());
  }
};

ZipWriter::ZipWriter(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ZipWriter::~ZipWriter() = default;

Result<std::unique_ptr<ZipWriter>> ZipWriter::Create(std::u16string_view path) {
  auto handle = std::make_unique<Handle>();
  handle->target = WideToUtf8(path);
  std::random_device random;
  // The temporary file sits in the same directory as the target, so the final rename stays within
  // one file system.
  handle->temporary = handle->target + ".tmp" + std::to_string(random());
  handle->file = zipOpen64(handle->temporary.c_str(), APPEND_STATUS_CREATE);
  if (!handle->file) {
    // Cleared so that the destructor does not try to remove a file that was never made.
    handle->temporary.clear();
    return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(path));
  }
  return std::unique_ptr<ZipWriter>(new ZipWriter(std::move(handle)));
}

Status ZipWriter::Add(std::string_view name, std::string_view data, bool compress) {
  const Error failed = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + Utf8ToWide(handle_->target));
  // Once any Add has failed, later calls fail without touching the archive, and Finish will not
  // rename.
  if (!handle_->file || handle_->failed) return failed;
  zip_fileinfo info{};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The entry's time is the current time in UTC; tm_year is stored as the full year.
  gmtime_r(&now, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  const std::string entry(name);
  // Without compression the method and level are 0 (stored); -MAX_WBITS gives raw deflate data,
  // with no zlib header.
  bool ok = zipOpenNewFileInZip3(handle_->file, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 compress ? Z_DEFLATED : 0, compress ? Z_DEFAULT_COMPRESSION : 0, 0,
                                 -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0) == ZIP_OK;
  if (ok) {
    ok = data.empty() || zipWriteInFileInZip(handle_->file, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
    // The entry is closed even when writing failed, and both results decide `ok`.
    ok = zipCloseFileInZip(handle_->file) == ZIP_OK && ok;
  }
  if (!ok) handle_->failed = true;
  return ok ? Ok() : Status(failed);
}

Status ZipWriter::Finish() {
  const Error failed = MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + Utf8ToWide(handle_->target));
  if (!handle_->file) return failed;
  const bool closed = zipClose(handle_->file, nullptr) == ZIP_OK;
  // Nulled so the destructor does not close the archive again, and a second Finish returns failed.
  handle_->file = nullptr;
  if (!closed || handle_->failed || std::rename(handle_->temporary.c_str(), handle_->target.c_str()) != 0) return failed;
  // Clearing the name keeps the destructor from deleting the renamed archive; on the failure path
  // above, the temporary file is left for the destructor to remove.
  handle_->temporary.clear();
  return Ok();
}

}  // namespace zerrin
