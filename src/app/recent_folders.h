#pragma once
// CMruFile: the last four folders opened in the library tree, most recent first, kept in the
// settings file after every change and read back from it at start-up.

#include <array>
#include <string>
#include <string_view>

namespace zerrin {

inline constexpr int kRecentFolderCount = 4;

// `path` as a menu shows it: whole when it has at most `maxUnits` code units, else its start
// and its end (which names the folder) with "…" between, `maxUnits` units in all.
std::u16string ShortenedPath(std::u16string_view path, std::size_t maxUnits = 48);

struct RecentFolderList {
  std::array<std::u16string, kRecentFolderCount> entries;
  int count = 0;
  bool operator==(const RecentFolderList&) const = default;
};

class CMruFile final {
 public:
  // `settingsPath` is the file the list lives in; the list starts as the file holds it.
  explicit CMruFile(std::u16string settingsPath);

  const RecentFolderList& list() const { return list_; }
  int count() const { return list_.count; }
  // Entry `i` (0 .. 3); empty when unused.
  const std::u16string& Entry(int i) const { return list_.entries.at(static_cast<std::size_t>(i)); }

  // `path` becomes entry 0; an earlier copy goes, the oldest drops off a full list. Nothing
  // changes (nor is written) when it already is entry 0.
  void AddRecentFolder(std::u16string_view path);
  void ClearRecentFolders();
  // False when the settings file could not be written.
  bool SaveRecentFolders() const;

 private:
  std::u16string settingsPath_;
  RecentFolderList list_;
};

}  // namespace zerrin
