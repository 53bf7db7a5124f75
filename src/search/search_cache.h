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

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "search/cache_format.h"

namespace zerrin {

// What one search sees of the cache: the index as it was when loaded, its segments mapped.
class SearchCacheSnapshot {
 public:
  // An empty snapshot when the folder holds no intact index.
  static SearchCacheSnapshot Load(std::u16string_view folder);

  struct Hit {
    UnitText units;  // viewed in the mapped segment, valid while the snapshot lives
    bool damaged = false;
  };
  // The record of `path` when it was made from the file as it is now (its size and modification
  // time) and its bytes are intact. The file is stamped only when the index names it. Safe to
  // call from several threads at once.
  std::optional<Hit> Find(std::u16string_view path) const;

  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::optional<MappedFile>> segments_;  // by CacheEntry::segment; nothing when unusable
  std::vector<CacheEntry> entries_;
  std::unordered_map<std::u16string_view, std::size_t> byPath_;  // views of the entries' paths
};

// A new segment of the cache, written while a search runs: workers append their records as
// they go, each batch at a place of its own, and AddToSearchCache puts the segment into the
// cache when the search is done. Dropped before, it leaves nothing behind.
class NewSegment {
 public:
  // Nothing when the cache folder cannot take a new segment.
  static std::unique_ptr<NewSegment> Create(std::u16string_view folder);

  // Writes whole records, end to end, at the end of the segment; the offset they now start at,
  // or nothing when the write failed (and then the segment is not used). Safe to call from
  // several threads at once.
  std::optional<std::uint64_t> Append(std::string_view records);

  std::uint64_t id() const { return id_; }
  std::uint64_t size() const { return end_; }
  // Puts the segment file in place under its name; false when any write failed.
  bool Finish() { return !failed_ && file_.Commit(); }

 private:
  NewSegment(std::uint64_t id, AtomicFileWriter file) : id_(id), file_(std::move(file)) {}
  std::uint64_t id_;
  AtomicFileWriter file_;
  std::atomic<std::uint64_t> end_{kSegmentHeaderSize};
  std::atomic<bool> failed_{false};
};

// A record for the cache, written into a new segment.
struct NewCacheRecord {
  std::u16string path;
  FileStamp stamp;
  std::uint64_t offset = 0;  // in the segment, a multiple of 4
  std::uint64_t length = 0;
  std::uint64_t hash = 0;    // HashBytes of the record
  bool damaged = false;
};

// Adds `segment`, with `records` lying in it, to the cache in `folder`, replacing older records
// of the same files, and now and then rewrites the cache without its stale bytes. Failures
// leave the cache as it was or without the new records, never inconsistent; they are not
// reported.
void AddToSearchCache(std::u16string_view folder, std::unique_ptr<NewSegment> segment,
                      std::vector<NewCacheRecord> records);

// The index file in a cache folder; tests damage it on purpose.
std::u16string SearchCacheIndexPath(std::u16string_view folder);

}  // namespace zerrin
