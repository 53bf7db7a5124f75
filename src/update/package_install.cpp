#include "update/package_install.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "update/package_path.h"
#include "update/update_list.h"

namespace zerrin {
namespace fs = std::filesystem;
namespace {

Error DownloadError(const Error& error) {
  if (error.code == ErrorCode::Cancelled) return MakeError(ErrorCode::Cancelled, u"已取消下载");
  std::u16string message = kDownloadFailed;
  if (!error.message.empty()) message += u"\n" + error.message;
  return MakeError(error.code, message);
}

bool IsZipPackage(std::u16string_view path) { return AsciiLower(path).ends_with(u".zip"); }

constexpr std::string_view kStagingPrefix = ".update-";

// A hidden folder in the program folder for one package, removed with everything in it.
class StagingFolder final {
 public:
  explicit StagingFolder(const fs::path& parent) {
    std::string pattern = (parent / (std::string(kStagingPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~StagingFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

int RemoveStaleStagingFolders(std::u16string_view programFolder, std::chrono::seconds age) {
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(ToPath(programFolder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kStagingPrefix) || name.size() != kStagingPrefix.size() + 6) continue;
    std::error_code entryEc;
    if (!it->is_directory(entryEc) || it->is_symlink(entryEc)) continue;
    const auto written = fs::last_write_time(it->path(), entryEc);
    if (entryEc || now - written < age) continue;
    if (fs::remove_all(it->path(), entryEc) != static_cast<std::uintmax_t>(-1) && !entryEc) ++removed;
  }
  return removed;
}

Status FetchUpdateList(HttpClient& http, const UpdateSource& source, std::u16string_view programFolder,
                       const HttpProgress& progress, const UpdateLimits& limits) {
  const std::u16string path = UpdateListPath(programFolder);
  if (!CreateFolderPath(path)) return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + path);
  const HttpRequest request{.url = UpdateListUrl(source),
                            .caFile = source.caFile,
                            .timeout = limits.listTimeout,
                            .maxBytes = limits.maxListBytes,
                            .stallTimeout = limits.stallTimeout};
  if (Status s = http.Download(request, path, progress); !s) return DownloadError(s.error());
  return Ok();
}

Status InstallPackage(HttpClient& http, const InstallRequest& request, const HttpProgress& progress,
                      const UpdateLimits& limits) {
  const Result<std::u16string> relative = SafeRelativePath(request.packagePath);
  if (!relative) return MakeError(ErrorCode::Refused, u"更新包的路径不安全，已拒绝：" + request.packagePath);
  const fs::path programFolder = ToPath(request.programFolder);
  const fs::path local = programFolder / ToPath(*relative);
  const HttpRequest download{.url = PackageUrl(request.source, request.packagePath),
                             .caFile = request.source.caFile,
                             .timeout = limits.packageTimeout,
                             .maxBytes = limits.maxPackageBytes,
                             .stallTimeout = limits.stallTimeout};

  if (!IsZipPackage(*relative)) {
    // The download itself replaces the old file only once the new one is whole.
    if (!CreateFolderPath(FromPath(local))) return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + FromPath(local));
    if (Status s = http.Download(download, FromPath(local), progress); !s) return DownloadError(s.error());
    return Ok();
  }

  RemoveStaleStagingFolders(request.programFolder, std::chrono::hours(1));
  StagingFolder staging(programFolder);
  if (!staging.made()) return MakeError(ErrorCode::WriteFailed, u"无法写入文件夹：" + request.programFolder);
  const fs::path archive = staging.path() / "package.zip";
  const fs::path unpacked = staging.path() / "files";
  if (Status s = http.Download(download, FromPath(archive), progress); !s) return DownloadError(s.error());
  std::error_code ec;
  fs::create_directory(unpacked, ec);
  Status unpack = UnpackPackage(archive, unpacked, local.parent_path(), limits.unpack);
  if (!unpack && unpack.error().code == ErrorCode::Damaged)
    return MakeError(ErrorCode::Damaged, u"更新包已损坏，已安装的文件没有改动：" + request.packagePath);
  return unpack;
}

}  // namespace zerrin
