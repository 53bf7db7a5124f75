#pragma once
// The derived search cache: the units of each chapter file, kept under a cache folder (the
// program's control/SearchCache) so that a later search scans them in memory instead of
// reading, unscrambling and parsing every chapter again. A record is used only while the chapter
// file has the size and modification time it was made from; anything else reads the file. The
// cache may be deleted at any time: that changes no result, only the time.
//
// Several searches may run at once, in one process or several: the index is only ever replaced
// whole (temporary file and rename), segment files are never changed once written, and a search
// reads from the snapshot it loaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/mapped_file.h"
#include "search/cache_format.h"

namespace zerrin {

// What one search sees of the cache: the index as it was when loaded, its segments mapped.
class SearchCacheSnapshot {
 public:
  // An empty snapshot when the folder holds no intact index.
  static SearchCacheSnapshot Load(std::u16string_view folder);

  // Whether the index names `path` at all: a chapter it does not name need not be stamped.
  bool Holds(std::u16string_view path) const { return byPath_.find(path) != byPath_.end(); }

  struct Hit {
    UnitText units;  // viewed in the mapped segment, valid while the snapshot lives
    bool damaged = false;
  };
  // The record of `path` when it was made from a file with `stamp` and its bytes are intact.
  // Safe to call from several threads at once.
  std::optional<Hit> Find(std::u16string_view path, const FileStamp& stamp) const;

  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::optional<MappedFile>> segments_;  // by CacheEntry::segment; nothing when unusable
  std::vector<CacheEntry> entries_;
  std::unordered_map<std::u16string_view, std::size_t> byPath_;  // views of the entries' paths
};

// A record for the cache, its bytes (AppendChapterRecord) lying in one of the pieces handed to
// AddToSearchCache.
struct NewCacheRecord {
  std::u16string path;
  FileStamp stamp;
  std::size_t piece = 0;   // which piece
  std::size_t offset = 0;  // in the piece, a multiple of 4
  std::size_t length = 0;
  std::uint64_t hash = 0;  // HashBytes of the record
  bool damaged = false;
};

// Adds `records` to the cache in `folder` (created when missing), replacing older records of
// the same files, and now and then rewrites the cache without its stale bytes. The pieces are
// written end to end as one new segment; each piece's size is a multiple of 4. Failures leave
// the cache as it was or without the new records, never inconsistent; they are not reported.
void AddToSearchCache(std::u16string_view folder, std::span<const std::string_view> pieces,
                      std::vector<NewCacheRecord> records);

// The index file in a cache folder; tests damage it on purpose.
std::u16string SearchCacheIndexPath(std::u16string_view folder);

}  // namespace zerrin
