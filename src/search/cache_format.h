#pragma once
// The files of the derived search cache, as bytes. The cache folder holds one index and a few
// segment files; a segment holds the units of many chapters end to end, each chapter one record,
// and is never changed once written. The index names, for each chapter file, the stamp (size and
// modification time) its record was made from and where the record lies.
//
// Everything read from these files is checked before use: the index carries a hash of itself,
// every record a hash of its bytes, and every segment its size and an id in its header. Whatever
// fails a check is not used, so a damaged, truncated or foreign file only costs reading the
// chapters again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mapped_file.h"
#include "search/unit_text.h"

namespace zerrin {

struct CacheSegment {
  std::uint64_t id = 0;    // also the file name, see SegmentFileName
  std::uint64_t size = 0;  // bytes of the whole file
};

struct CacheEntry {
  std::u16string path;  // the chapter file, as the search names it
  FileStamp stamp;      // of the chapter file when the record was made
  std::uint32_t segment = 0;  // index into CacheIndex::segments
  std::uint64_t offset = 0;   // of the record in the segment file, a multiple of 4
  std::uint64_t length = 0;   // bytes of the record
  std::uint64_t hash = 0;     // HashBytes of the record
  bool damaged = false;       // the chapter's text did not decode whole
};

struct CacheIndex {
  std::vector<CacheSegment> segments;
  std::vector<CacheEntry> entries;
};

std::string SerializeCacheIndex(const CacheIndex& index);
// Nothing unless `bytes` are an intact index of this format whose entries all lie inside their
// segments as the index gives their sizes.
std::optional<CacheIndex> ParseCacheIndex(std::string_view bytes);

// "seg-<id as 16 hex digits>.dat"
std::u16string SegmentFileName(std::uint64_t id);
// The first bytes of a segment file; records follow, each starting at a multiple of 4.
std::string SegmentHeader(std::uint64_t id);
constexpr std::size_t kSegmentHeaderSize = 16;
bool HasSegmentHeader(std::string_view segment, std::uint64_t id);

// Appends a chapter's record to `out`, whose size must be a multiple of 4: the number of units,
// each unit's length in code units, then the units' text end to end (UTF-16, machine order),
// padded to a multiple of 4 bytes.
void AppendChapterRecord(UnitText units, std::string& out);
// The bytes of that record.
std::size_t ChapterRecordSize(UnitText units);
// Writes them at `out`, which has room for ChapterRecordSize(units) bytes.
void WriteChapterRecord(UnitText units, char* out);
// The units of a record, viewed in `record`, which must start at a multiple of 4 in memory.
// Nothing when the record is not consistent.
std::optional<UnitText> DecodeChapterRecord(std::string_view record);

// A fast 64-bit hash for telling damaged bytes; not for adversaries.
std::uint64_t HashBytes(std::string_view bytes);

}  // namespace zerrin
