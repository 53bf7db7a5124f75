/*
 * Fetches the update list and installs one package, each as a single blocking download through
 * HttpClient under UpdateLimits. A package path passes SafeRelativePath and ProtectedTarget before
 * anything is written. A plain file then downloads straight to its place, while a zip downloads
 * into a fresh staging folder and goes to UnpackPackage, which unpacks it whole beside the
 * package's would-be path. Download errors pass through DownloadError.
 */
#include "update/package_install.h"

#include <filesystem>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "update/package_move.h"
#include "update/package_path.h"
#include "update/update_list.h"

namespace zerrin {
namespace fs = std::filesystem;
namespace {

Error DownloadError(const Error& error) {
  // Cancellation keeps its code and gets its own message; any other failure keeps its code and
  // gets kDownloadFailed, followed by the reason on a second line when there is one.
  if (error.code == ErrorCode::Cancelled) return MakeError(ErrorCode::Cancelled, u"已取消下载");
  std::u16string message = kDownloadFailed;
  if (!error.message.empty()) message += u"\n" + error.message;
  return MakeError(error.code, message);
}

// ASCII letters are folded, so "PACK.ZIP" counts as a zip too.
bool IsZipPackage(std::u16string_view path) { return AsciiLower(path).ends_with(u".zip"); }

}  // namespace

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
  // E.g. "IMG\背景\古风.zip" becomes "IMG/背景/古风.zip", placed at programFolder/IMG/背景/古风.zip.
  const Result<std::u16string> relative = SafeRelativePath(request.packagePath);
  if (!relative) return MakeError(ErrorCode::Refused, u"更新包的路径不安全，已拒绝：" + request.packagePath);
  if (const std::u16string why = ProtectedTarget(*relative); !why.empty()) return MakeError(ErrorCode::Refused, why);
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

  // Journals of installs whose owners have gone are finished and their folders removed before this
  // install makes its own staging folder beside them.
  TidyStagingFolders(request.programFolder);
  StagingFolder staging(programFolder);
  if (!staging.made()) return MakeError(ErrorCode::WriteFailed, u"无法写入文件夹：" + request.programFolder);
  const fs::path archive = staging.path() / "package.zip";
  if (Status s = http.Download(download, FromPath(archive), progress); !s) return DownloadError(s.error());
  // The archive unpacks into local's parent folder, while ParentPath of the relative path lets
  // protected names be judged from the program folder. The staging folder, archive included, is
  // removed when staging goes out of scope, unless a journal remains.
  Status unpack = UnpackPackage(archive, staging.path(), local.parent_path(), limits.unpack, ParentPath(*relative));
  if (!unpack && unpack.error().code == ErrorCode::Damaged)
    return MakeError(ErrorCode::Damaged, u"更新包已损坏，已安装的文件没有改动：" + request.packagePath);
  return unpack;
}

}  // namespace zerrin
