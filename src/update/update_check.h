#pragma once
// What the update dialog lists and what its entries do. The list is read from the update list
// file each time the check runs; the background refresh replaces that file once per run.

#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.h"
#include "update/background_task.h"
#include "update/update_source.h"

namespace zerrin {

class FileSystem;

inline constexpr char16_t kDownloadPageEntry[] = u"从网盘进行下载";
inline constexpr char16_t kNothingFoundEntry[] = u"No updates found\nGeneric Application is up to date";

enum class UpdateEntryKind { DownloadPage, Package, NothingFound };

struct UpdateEntry {
  UpdateEntryKind kind = UpdateEntryKind::NothingFound;
  std::u16string text;
};

struct UpdateOffer {
  std::u16string downloadPage;          // line 2 of the list
  std::vector<std::u16string> packages; // offered package paths, in list order
  std::vector<UpdateEntry> entries;     // the dialog's rows: the download page, then the packages
};

// With an update list: the download-page entry, then one entry per offered package. Without
// one: only the "No updates found" entry.
UpdateOffer CheckForUpdates(FileSystem& files, std::u16string_view programFolder);

struct UpdateAction {
  enum class Kind { None, OpenDownloadPage, InstallPackage };
  Kind kind = Kind::None;
  std::u16string target;  // the address or the package path
};
// What choosing the row `position` does; None for no row or the "No updates found" entry.
UpdateAction ActionAt(const UpdateOffer& offer, int position);

// Starts the start-up refresh of the update list on `task`'s thread. It touches nothing but the
// list file and reports nothing; cancelling the task stops the transfer.
void StartListRefresh(BackgroundTask& task, HttpClient& http, UpdateSource source, std::u16string programFolder);

}  // namespace zerrin
