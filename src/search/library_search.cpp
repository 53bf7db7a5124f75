#include "search/library_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "library/library_names.h"
#include "platform/file_bytes.h"
#include "platform/file_system.h"
#include "platform/mapped_file.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "search/chapter_units.h"
#include "search/search_cache.h"

namespace zerrin {
namespace {

bool IsChapterName(std::u16string_view name) { return name.find(u".xml") != std::u16string_view::npos; }

void Walk(const std::u16string& folder, int limit, std::vector<std::u16string>& out) {
  for (const FolderEntry& entry : ListFolderSorted(folder)) {
    if (limit >= 0 && static_cast<int>(out.size()) >= limit) return;
    const std::u16string path = JoinPath(folder, entry.name);
    if (entry.isFolder) {
      if (entry.name != kSearchResultFolder) Walk(path, limit, out);
    } else if (IsChapterName(entry.name)) {
      out.push_back(path);
    }
  }
}

// The cache records a worker made since it last wrote them to the new segment, end to end in
// one buffer it keeps: records reach the file a few megabytes at a time while the search runs,
// and the memory they pass through is the same all along.
class RecordBuffer {
 public:
  // Appends the record of `units` to the buffer, and fills in where it lies in `record`, which
  // must stay in place until the next Flush.
  void Append(UnitText units, NewSegment& segment, NewCacheRecord& record) {
    const std::size_t size = ChapterRecordSize(units);
    if (capacity_ - used_ < size) {
      Flush(segment);
      if (capacity_ < size) {
        capacity_ = std::max(kBuffer, size);
        bytes_.reset(new char[capacity_]);  // left uninitialised: every byte is written before use
      }
    }
    char* at = bytes_.get() + used_;
    WriteChapterRecord(units, at);
    record.offset = used_;
    record.length = size;
    record.hash = HashBytes(std::string_view(at, size));
    used_ += size;
    pending_.push_back(&record);
  }

  // Writes the buffer to the segment; the pending records learn their place in it. A failed
  // write leaves the segment unusable, so their places no longer matter.
  void Flush(NewSegment& segment) {
    if (used_ > 0)
      if (const std::optional<std::uint64_t> at = segment.Append(std::string_view(bytes_.get(), used_)))
        for (NewCacheRecord* record : pending_) record->offset += *at;
    used_ = 0;
    pending_.clear();
  }

 private:
  static constexpr std::size_t kBuffer = std::size_t{4} << 20;
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0, used_ = 0;
  std::vector<NewCacheRecord*> pending_;
};

// The cache's new segment, made when the first chapter has a record for it: a search that the
// cache serves whole writes nothing.
class SegmentOnDemand {
 public:
  explicit SegmentOnDemand(std::u16string_view folder) : folder_(folder) {}
  // The segment, made on the first call; nothing when it cannot be made. Safe from any thread.
  NewSegment* Get() {
    std::call_once(made_, [this] { segment_ = NewSegment::Create(folder_); });
    return segment_.get();
  }
  // What was made, if anything; once the workers are done.
  std::unique_ptr<NewSegment> Take() { return std::move(segment_); }

 private:
  std::u16string folder_;
  std::once_flag made_;
  std::unique_ptr<NewSegment> segment_;
};

// What each worker thread keeps from one chapter to the next: the file's bytes, its units, and
// the cache records it made.
struct Worker {
  std::string file;
  ChapterUnits units;
  RecordBuffer records;
};

// One slot per chapter, filled by whichever worker took it.
struct ChapterSlot {
  SearchResults results;
  std::optional<Error> error;
  bool done = false;
  bool fromCache = false;
  std::optional<NewCacheRecord> record;  // for the cache, when the file was read
};

// A file changed twice within the granularity of its file system's clock may keep its
// modification time; so a file is cached only once its time lies this far in the past, and
// every later change gives it a different time.
constexpr std::int64_t kSettledNs = 2'000'000'000;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Reads the chapter's units from its file into the worker and matches them; the stamp of the
// bytes read, or nothing when the file could not be read.
std::optional<FileStamp> SearchFile(const SearchQuery& query, const std::u16string& path, Worker& worker,
                                    ChapterSlot& slot) {
  std::optional<FileBytes> file = FileBytes::Open(path);
  if (!file) {
    slot.error = MakeError(ErrorCode::NotFound, kCannotOpenChapter);
    return std::nullopt;
  }
  ChapterUnitsFromBytes(file->Read(0, file->Size(), worker.file), worker.units);
  if (worker.units.damaged) slot.error = MakeError(ErrorCode::Damaged, kDamagedChapter);
  MatchUnits(query, worker.units.View(), slot.results);
  return file->Stamp();
}

// The same through the cache: a chapter whose record matches its file is matched from the
// record, and only when its text can give a result at all; any other is read from its file and
// a record made of it.
void SearchCached(const SearchQuery& query, const std::u16string& path, const SearchCacheSnapshot& cache,
                  SegmentOnDemand& segment, std::int64_t settledBefore, Worker& worker, ChapterSlot& slot) {
  if (std::optional<SearchCacheSnapshot::Hit> hit = cache.Find(path)) {
    slot.fromCache = true;
    if (hit->damaged) slot.error = MakeError(ErrorCode::Damaged, kDamagedChapter);
    if (MayMatch(query, hit->units.text)) MatchUnits(query, hit->units, slot.results);
    return;
  }
  const std::optional<FileStamp> stamp = SearchFile(query, path, worker, slot);
  if (!stamp || stamp->modifiedNs >= settledBefore) return;
  NewSegment* const into = segment.Get();
  if (!into) return;
  slot.record = NewCacheRecord{path, *stamp, 0, 0, 0, worker.units.damaged};
  worker.records.Append(worker.units.View(), *into, *slot.record);
}

}  // namespace

std::u16string SearchCacheFolder(std::u16string_view programFolder) {
  if (programFolder.empty()) return {};
  return JoinPath(programFolder, u"control/SearchCache");
}

Error UnreadableChaptersError(int count) {
  return MakeError(ErrorCode::Damaged, Format(u"有 %d 个章节无法读取，已跳过。", count));
}

std::u16string SearchScope(std::u16string_view selected) {
  const std::u16string_view path = WithoutTrailingSeparator(selected);
  const std::u16string_view name = PathName(path);
  if (!IsChapterName(name) && name != kSearchResultFolder) return std::u16string(path);
  // A bare name's folder is the working folder.
  const std::u16string_view parent = ParentPath(path);
  return parent.empty() ? u"." : std::u16string(parent);
}

std::vector<std::u16string> ListSearchChapters(std::u16string_view folder, int limit) {
  std::vector<std::u16string> out;
  Walk(std::u16string(WithoutTrailingSeparator(folder)), limit, out);
  return out;
}

LibrarySearchOutcome SearchChapters(const SearchQuery& query, const std::vector<std::u16string>& chapters,
                                    const SearchOptions& options) {
  std::vector<ChapterSlot> slots(chapters.size());
  std::atomic<std::size_t> nextChapter{0};
  std::mutex progressMutex;
  int done = 0;
  const int total = static_cast<int>(chapters.size());
  std::optional<SearchCacheSnapshot> cache;
  if (!options.cacheFolder.empty()) cache = SearchCacheSnapshot::Load(options.cacheFolder);
  SegmentOnDemand newSegment(options.cacheFolder);
  const std::int64_t settledBefore = NowNs() - kSettledNs;

  unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads) : std::thread::hardware_concurrency();
  threads = std::clamp<unsigned>(threads, 1, std::max<std::size_t>(1, chapters.size()));
  std::vector<Worker> workers(threads);
  auto work = [&](Worker& worker) {
    for (;;) {
      if (options.cancel && options.cancel->load(std::memory_order_relaxed)) return;
      const std::size_t i = nextChapter.fetch_add(1);
      if (i >= chapters.size()) return;
      ChapterSlot& slot = slots[i];
      if (cache)
        SearchCached(query, chapters[i], *cache, newSegment, settledBefore, worker, slot);
      else
        SearchFile(query, chapters[i], worker, slot);
      slot.done = true;
      if (options.progress) {
        std::lock_guard lock(progressMutex);
        options.progress(++done, total);
      }
    }
  };
  std::vector<std::jthread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(workers[t]));
  work(workers[0]);
  pool.clear();  // joins

  std::unique_ptr<NewSegment> segment = newSegment.Take();  // what this search adds to the cache
  if (segment)
    for (Worker& worker : workers) worker.records.Flush(*segment);

  LibrarySearchOutcome outcome;
  std::vector<NewCacheRecord> records;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ChapterSlot& slot = slots[i];
    if (!slot.done) {
      outcome.cancelled = true;
      continue;
    }
    ++outcome.chaptersSearched;
    if (slot.fromCache) ++outcome.chaptersFromCache;
    if (slot.record) records.push_back(std::move(*slot.record));
    if (slot.error) outcome.errors.push_back({chapters[i], *slot.error});
    outcome.results.words.Merge(slot.results.words);
    outcome.results.others.Merge(slot.results.others);
  }
  if (cache) AddToSearchCache(options.cacheFolder, std::move(segment), std::move(records));
  return outcome;
}

Result<FolderSearchOutcome> SearchFolder(std::u16string_view selected, const SearchQuery& query,
                                         const SearchOptions& options, bool write) {
  FolderSearchOutcome outcome;
  outcome.scope = SearchScope(selected);
  outcome.search = SearchChapters(query, ListSearchChapters(outcome.scope), options);
  if (outcome.search.results.empty() || outcome.search.cancelled) return outcome;
  outcome.files = ComposeResultFiles(query, outcome.search.results, ResultHeader::Dialog);
  if (!write) return outcome;
  Result<std::u16string> folder = WriteResultFiles(outcome.scope, query, outcome.files);
  if (!folder) return folder.error();
  outcome.resultFolder = std::move(*folder);
  return outcome;
}

std::vector<std::u16string> FindArticles(std::u16string_view folder, std::u16string_view searchText) {
  std::vector<std::u16string> found;
  const std::u16string needle = AsciiLower(searchText);
  const std::u16string root(WithoutTrailingSeparator(folder));
  for (const FolderEntry& entry : ListFolderSorted(root)) {
    if (!entry.isFolder) continue;
    std::vector<std::u16string> files;
    // Every chapter file below the sub-folder, results folders included, as the list shows
    // whatever chapter holds the text.
    std::vector<std::u16string> pending{JoinPath(root, entry.name)};
    while (!pending.empty()) {
      const std::u16string dir = pending.back();
      pending.pop_back();
      const std::vector<FolderEntry> entries = ListFolderSorted(dir);
      for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->isFolder) pending.push_back(JoinPath(dir, it->name));
      for (const FolderEntry& e : entries) {
        if (e.isFolder || !IsChapterName(e.name)) continue;
        const std::u16string path = JoinPath(dir, e.name);
        Result<ChapterText> text = ReadChapterText(path);
        if (text && AsciiLower(text->xml).find(needle) != std::u16string::npos) found.push_back(path);
      }
    }
  }
  return found;
}

}  // namespace zerrin
