#pragma once
// Fetching the update list and installing one package from the update server. Both run on the
// caller's thread (a worker's): they block for the whole transfer and report progress through
// the callback, whose false answer cancels.
//
// Safety: packages come only from the configured server (HTTPS with verified certificates
// unless the address says http://; a redirect never leads from https to http), with a size cap
// and time-outs; a package path or an archive entry that would leave the program folder or
// replace a protected file (ProtectedTarget) is refused before anything is written; an archive
// is unpacked whole before it moves into place whole (package_move.h); nothing downloaded is
// ever run.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/http_client.h"
#include "platform/result.h"
#include "update/package_unpack.h"
#include "update/update_source.h"

namespace zerrin {

// The message of a failed download, shown first, then the reason on a second line.
inline constexpr char16_t kDownloadFailed[] = u"下载失败";

struct UpdateLimits {
  std::uint64_t maxListBytes = 1ull << 20;
  std::uint64_t maxPackageBytes = 256ull << 20;
  std::chrono::milliseconds listTimeout{60'000};
  std::chrono::milliseconds packageTimeout{30 * 60'000};
  std::chrono::seconds stallTimeout{60};
  UnpackLimits unpack{};
};

// Downloads the update list to "control/TempUpdate.txt", replacing the old copy only once the
// new one has arrived whole.
Status FetchUpdateList(HttpClient& http, const UpdateSource& source, std::u16string_view programFolder,
                       const HttpProgress& progress = {}, const UpdateLimits& limits = {});

struct InstallRequest {
  UpdateSource source;
  std::u16string programFolder;  // ends with "/"
  std::u16string packagePath;    // as the update list writes it: "IMG\背景\古风.zip"
};

// Downloads the package from the server and puts it at its path under the program folder; a
// ".zip" package is unpacked into the folder that would hold it and is not kept. Errors:
// Refused (unsafe path or archive, size cap), Damaged (an archive that does not unpack; nothing
// installed changed), Cancelled, and download failures, whose message starts with "下载失败".
Status InstallPackage(HttpClient& http, const InstallRequest& request, const HttpProgress& progress = {},
                      const UpdateLimits& limits = {});

}  // namespace zerrin
