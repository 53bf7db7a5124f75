#include "search/search_cache.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <unordered_set>

#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {
namespace {

constexpr std::u16string_view kIndexName = u"index.dat";
// More segments than this, or more stale bytes than live ones, and the cache is rewritten.
constexpr std::size_t kMaxSegments = 16;

// Searches of one process take turns at the cache files; the files themselves make searches of
// different processes safe (whole replacement of the index, segments never changed).
std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::u16string Folder(std::u16string_view folder) { return std::u16string(WithoutTrailingSeparator(folder)); }

std::u16string SegmentPath(const std::u16string& folder, std::uint64_t id) { return JoinPath(folder, SegmentFileName(id)); }

CacheIndex ReadIndex(const std::u16string& folder) {
  const std::optional<std::string> bytes = ReadFileBytes(SearchCacheIndexPath(folder));
  if (!bytes) return {};
  std::optional<CacheIndex> index = ParseCacheIndex(*bytes);
  return index ? std::move(*index) : CacheIndex{};
}

// The segment file mapped when it is the one the index describes.
std::optional<MappedFile> MapSegment(const std::u16string& folder, const CacheSegment& segment) {
  std::optional<MappedFile> file = MappedFile::Open(SegmentPath(folder, segment.id));
  if (!file || file->bytes().size() != segment.size || !HasSegmentHeader(file->bytes(), segment.id)) return std::nullopt;
  return file;
}

std::uint64_t NewSegmentId() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::mt19937_64((std::uint64_t{device()} << 32) ^ device() ^ now);
  }();
  return generator();
}

// Keeps the segments that have entries, renumbered in order.
void DropEmptySegments(CacheIndex& index) {
  std::vector<std::uint32_t> renumber(index.segments.size(), UINT32_MAX);
  for (const CacheEntry& e : index.entries) renumber[e.segment] = 0;
  std::vector<CacheSegment> kept;
  for (std::size_t i = 0; i < index.segments.size(); ++i) {
    if (renumber[i] == UINT32_MAX) continue;
    renumber[i] = static_cast<std::uint32_t>(kept.size());
    kept.push_back(index.segments[i]);
  }
  for (CacheEntry& e : index.entries) e.segment = renumber[e.segment];
  index.segments = std::move(kept);
}

bool NeedsRewrite(const CacheIndex& index) {
  if (index.segments.size() > kMaxSegments) return true;
  std::uint64_t total = 0, live = 0;
  for (const CacheSegment& s : index.segments) total += s.size - kSegmentHeaderSize;
  for (const CacheEntry& e : index.entries) live += e.length;
  return total - live > live;
}

// One new segment with every record that is still intact and still matches its chapter file.
// Returns the id of the new segment, or nothing when it could not be written.
std::optional<std::uint64_t> Rewrite(const std::u16string& folder, CacheIndex& index) {
  std::vector<std::optional<MappedFile>> mapped;
  for (const CacheSegment& s : index.segments) mapped.push_back(MapSegment(folder, s));
  const std::uint64_t id = NewSegmentId();
  std::string bytes = SegmentHeader(id);
  std::vector<CacheEntry> kept;
  for (CacheEntry& e : index.entries) {
    if (!mapped[e.segment] || StampFile(e.path) != e.stamp) continue;
    const std::string_view record = mapped[e.segment]->bytes().substr(e.offset, e.length);
    if (HashBytes(record) != e.hash) continue;
    e.offset = bytes.size();
    e.segment = 0;
    bytes += record;
    kept.push_back(std::move(e));
  }
  if (!WriteFileAtomic(SegmentPath(folder, id), bytes)) return std::nullopt;
  index.entries = std::move(kept);
  index.segments = {CacheSegment{id, bytes.size()}};
  return id;
}

}  // namespace

std::u16string SearchCacheIndexPath(std::u16string_view folder) { return JoinPath(folder, kIndexName); }

SearchCacheSnapshot SearchCacheSnapshot::Load(std::u16string_view cacheFolder) {
  const std::u16string folder = Folder(cacheFolder);
  SearchCacheSnapshot snapshot;
  std::lock_guard lock(CacheMutex());
  CacheIndex index = ReadIndex(folder);
  for (const CacheSegment& s : index.segments) snapshot.segments_.push_back(MapSegment(folder, s));
  snapshot.entries_ = std::move(index.entries);
  snapshot.byPath_.reserve(snapshot.entries_.size());
  for (std::size_t i = 0; i < snapshot.entries_.size(); ++i) snapshot.byPath_[snapshot.entries_[i].path] = i;
  return snapshot;
}

std::optional<SearchCacheSnapshot::Hit> SearchCacheSnapshot::Find(std::u16string_view path) const {
  const auto it = byPath_.find(path);
  if (it == byPath_.end()) return std::nullopt;
  const CacheEntry& e = entries_[it->second];
  if (!segments_[e.segment] || StampFile(path) != e.stamp) return std::nullopt;
  const std::string_view record = segments_[e.segment]->bytes().substr(e.offset, e.length);
  if (HashBytes(record) != e.hash) return std::nullopt;
  const std::optional<UnitText> units = DecodeChapterRecord(record);
  if (!units) return std::nullopt;
  return Hit{*units, e.damaged};
}

std::unique_ptr<NewSegment> NewSegment::Create(std::u16string_view cacheFolder) {
  const std::u16string folder = Folder(cacheFolder);
  if (!CreateFolderPath(FolderPath(folder))) return nullptr;
  const std::uint64_t id = NewSegmentId();
  std::optional<AtomicFileWriter> file = AtomicFileWriter::Create(SegmentPath(folder, id));
  if (!file || !file->WriteAt(0, SegmentHeader(id))) return nullptr;
  return std::unique_ptr<NewSegment>(new NewSegment(id, std::move(*file)));
}

std::optional<std::uint64_t> NewSegment::Append(std::string_view records) {
  const std::uint64_t offset = end_.fetch_add(records.size());
  if (!file_.WriteAt(offset, records)) {
    failed_ = true;
    return std::nullopt;
  }
  return offset;
}

void AddToSearchCache(std::u16string_view cacheFolder, std::unique_ptr<NewSegment> segment,
                      std::vector<NewCacheRecord> records) {
  if (!segment || records.empty()) return;
  const std::u16string folder = Folder(cacheFolder);
  std::lock_guard lock(CacheMutex());

  // Start from the index as it is now (another search may have added to it since this one
  // loaded it), without the records of segments that are missing or not what it says.
  CacheIndex index = ReadIndex(folder);
  const std::vector<CacheSegment> before = index.segments;
  {
    std::vector<bool> usable;
    for (const CacheSegment& s : index.segments) usable.push_back(MapSegment(folder, s).has_value());
    std::unordered_set<std::u16string_view> replaced;
    for (const NewCacheRecord& r : records) replaced.insert(r.path);
    std::erase_if(index.entries, [&](const CacheEntry& e) { return !usable[e.segment] || replaced.contains(e.path); });
  }

  const auto number = static_cast<std::uint32_t>(index.segments.size());
  std::unordered_set<std::u16string_view> added;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (!added.insert(it->path).second) continue;  // the latest record of a file wins
    index.entries.push_back(CacheEntry{it->path, it->stamp, number, it->offset, it->length, it->hash, it->damaged});
  }
  const std::uint64_t id = segment->id();
  index.segments.push_back(CacheSegment{id, segment->size()});
  if (!segment->Finish()) return;

  bool rewritten = false;
  if (NeedsRewrite(index)) {
    if (!Rewrite(folder, index)) {
      RemoveFile(SegmentPath(folder, id));
      return;
    }
    rewritten = true;
  }
  DropEmptySegments(index);
  if (!WriteFileAtomic(SearchCacheIndexPath(folder), SerializeCacheIndex(index))) {
    for (const CacheSegment& s : index.segments) {
      const bool old = std::any_of(before.begin(), before.end(), [&](const CacheSegment& b) { return b.id == s.id; });
      if (!old) RemoveFile(SegmentPath(folder, s.id));
    }
    return;
  }

  // Segments the new index no longer uses. A search that mapped one keeps its mapping.
  std::unordered_set<std::u16string> used;
  for (const CacheSegment& s : index.segments) used.insert(SegmentFileName(s.id));
  if (rewritten) {
    // Also what crashed or concurrent writers left behind: at worst another process's fresh
    // segment goes, and its chapters are read from their files next time.
    for (const FolderEntry& entry : ListFolderSorted(folder))
      if (!entry.isFolder && entry.name.starts_with(u"seg-") && !used.contains(entry.name))
        RemoveFile(JoinPath(folder, entry.name));
    RemoveStaleTemporaries(folder, std::chrono::hours(1));
  } else {
    for (const CacheSegment& s : before)
      if (!used.contains(SegmentFileName(s.id))) RemoveFile(SegmentPath(folder, s.id));
  }
}

}  // namespace zerrin
