/*
 * Builds the update dialog's entries from the downloaded list, maps a chosen position back to an
 * action, and refreshes the list on a background task. The entry order is fixed: the download page
 * first, then one entry per offered package, or a single NothingFound entry when the list cannot
 * be read.
 */
#include "update/update_check.h"

#include "update/package_install.h"
#include "update/update_list.h"

namespace zerrin {

UpdateOffer CheckForUpdates(FileSystem& files, std::u16string_view programFolder) {
  UpdateOffer offer;
  if (Result<UpdateList> list = ReadUpdateList(files, programFolder)) {
    offer.downloadPage = list->downloadPage;
    offer.packages = OfferedPackages(*list, files, programFolder);
    offer.entries.push_back({UpdateEntryKind::DownloadPage, kDownloadPageEntry});
    for (const std::u16string& path : offer.packages) offer.entries.push_back({UpdateEntryKind::Package, path});
  }
  if (offer.entries.empty()) offer.entries.push_back({UpdateEntryKind::NothingFound, kNothingFoundEntry});
  return offer;
}

UpdateAction ActionAt(const UpdateOffer& offer, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= offer.entries.size()) return {};
  const UpdateEntry& entry = offer.entries[static_cast<std::size_t>(position)];
  switch (entry.kind) {
    case UpdateEntryKind::DownloadPage:
      return {UpdateAction::Kind::OpenDownloadPage, offer.downloadPage};
    case UpdateEntryKind::Package:
      // Packages start at position 1, after the download page, hence position - 1.
      return {UpdateAction::Kind::InstallPackage, offer.packages[static_cast<std::size_t>(position) - 1]};
    case UpdateEntryKind::NothingFound:
      break;
  }
  return {};
}

void StartListRefresh(BackgroundTask& task, HttpClient& http, UpdateSource source, std::u16string programFolder) {
  // http is captured by reference and must outlive the task, while source and folder are moved in.
  // Answering !cancelled lets task.Cancel stop the download.
  task.Start([&http, source = std::move(source), folder = std::move(programFolder)](const std::atomic<bool>& cancelled) {
    // A failed refresh keeps the older list, which the dialog then shows.
    (void)FetchUpdateList(http, source, folder, [&cancelled](std::uint64_t, std::uint64_t) { return !cancelled; });
  });
}

}  // namespace zerrin
