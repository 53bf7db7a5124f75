/*
 * Holds the recent-folder list, which is read from the settings file when the object is
 * constructed and saved after each change; an added folder goes to the front. ShortenedPath cuts a
 * long path down to maxUnits units around an ellipsis.
 */
#include "app/recent_folders.h"

#include "app/settings.h"
#include "platform/profile_file.h"

namespace zerrin {

std::u16string ShortenedPath(std::u16string_view path, std::size_t maxUnits) {
  if (path.size() <= maxUnits || maxUnits < 3) return std::u16string(path);
  // maxUnits 10 gives tail 6 and head 3: 3 units, the ellipsis and 6 units.
  const std::size_t tail = (maxUnits - 1) * 2 / 3, head = maxUnits - 1 - tail;
  return std::u16string(path.substr(0, head)) + u"…" + std::u16string(path.substr(path.size() - tail));
}

CMruFile::CMruFile(std::u16string settingsPath) : settingsPath_(std::move(settingsPath)) {
  list_ = ReadRecentFolders(ProfileFile(settingsPath_));
}

void CMruFile::AddRecentFolder(std::u16string_view path) {
  // Folder names differ by case on this system: only the same spelling is the same folder.
  if (list_.count != 0 && list_.entries[0] == path) return;
  std::u16string carry(path);
  int found = list_.count;
  for (int i = 0; i < list_.count; ++i) {
    if (list_.entries[i] == path) {
      found = i;
      break;
    }
    // Each entry before the match moves down one place, so adding C to A, B, C gives C, A, B.
    std::swap(carry, list_.entries[i]);
  }
  if (found < list_.count) {
    list_.entries[found] = std::move(carry);
  } else if (list_.count < kRecentFolderCount) {
    list_.entries[list_.count++] = std::move(carry);
  }
  (void)SaveRecentFolders();
}

void CMruFile::ClearRecentFolders() {
  list_ = {};
  (void)SaveRecentFolders();
}

bool CMruFile::SaveRecentFolders() const { return SaveRecentFolderList(settingsPath_, list_); }

}  // namespace zerrin
