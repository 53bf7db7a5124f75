#pragma once
// Where updates come from: the server the user set (there is no built-in one) and the
// addresses of the update list and of packages on it.
//
//   update list  <server>/down/Ombrel/TempUpdate.txt
//   package      <server>/down/<file name of the package path>

#include <string>
#include <string_view>

#include "platform/result.h"

namespace zerrin {

// Shown when no server is set: the check does nothing and nothing can be installed.
inline constexpr char16_t kNoUpdateSource[] = u"没有配置更新源（在 control/preSet.ini 的 [Update] 节设置 Server）";

struct UpdateSource {
  std::string server;      // "https://host[:port][/prefix]" without a trailing "/"
  std::u16string caFile;   // certificates to trust instead of the system's; empty for the system's
};

// The server as the user wrote it: a bare host means HTTPS; "http://" is kept only when written
// out. Unavailable (kNoUpdateSource) when empty; InvalidArgument for any other scheme.
Result<UpdateSource> MakeUpdateSource(std::u16string_view server, std::u16string_view caFile = {});

std::string UpdateListUrl(const UpdateSource& source);
// The package's file name is the text after the last separator of its path, sent as UTF-8.
std::string PackageUrl(const UpdateSource& source, std::u16string_view packagePath);

}  // namespace zerrin
