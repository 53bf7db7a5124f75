/*
 * Lays out the cache's bytes: an index (magic, version, segment table, entries, trailing hash),
 * segment headers and chapter records. SerializeCacheIndex and ParseCacheIndex are inverses, and
 * parsing refuses anything whose hash, version, counts, offsets or lengths disagree. Records are
 * sized by ChapterRecordSize, written by WriteChapterRecord and read in place by
 * DecodeChapterRecord, which returns views into the record's bytes.
 */
#include "search/cache_format.h"

#include <bit>
#include <cstring>

namespace zerrin {
namespace {

// Values go to and from the files as raw memory, so the file order is the machine's; this stops
// the build on a big-endian machine.
static_assert(std::endian::native == std::endian::little, "the cache files are written in little-endian order");

constexpr char kIndexMagic[4] = {'Z', 'S', 'C', 'I'};
constexpr char kSegmentMagic[4] = {'Z', 'S', 'C', 'S'};
constexpr std::uint32_t kVersion = 2;
// Bytes of an entry without its path: path length, size, time, segment, offset, length, hash, flags.
constexpr std::size_t kEntryFixedBytes = 4 + 8 + 8 + 4 + 8 + 8 + 8 + 1;
constexpr std::size_t kSegmentBytes = 16;

template <typename T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// Consumes a byte view from the front; a Get fails without moving when too few bytes remain, so a
// truncated index stops at its first short field.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    if (rest_.size() < sizeof(T)) return false;
    std::memcpy(&value, rest_.data(), sizeof(T));
    rest_.remove_prefix(sizeof(T));
    return true;
  }
  bool GetPath(std::u16string& path, std::size_t units) {
    // Compared as size / 2 rather than units * 2, so a huge count read from the file cannot
    // overflow the product.
    if (rest_.size() / 2 < units) return false;
    path.resize(units);
    std::memcpy(path.data(), rest_.data(), units * 2);
    rest_.remove_prefix(units * 2);
    return true;
  }
  std::size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
  h ^= w * 0x87c37b91114253d5ULL;
  h = std::rotl(h, 31);
  return h * 0x4cf5ad432745937fULL;
}

}  // namespace

std::uint64_t HashBytes(std::string_view bytes) {
  // Four independent lanes, each taking 16 bytes a step through one full 64x64 -> 128-bit
  // multiply folded to 64 bits; the tail goes through the first lane.
  constexpr std::uint64_t kKeys[8] = {0xa0761d6478bd642fULL, 0xe7037ed1a0b428dbULL, 0x8ebc6af09c88c6e3ULL,
                                      0x589965cc75374cc3ULL, 0x1d8e4e27c47d124fULL, 0x9E3779B97F4A7C15ULL,
                                      0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL};
  auto fold = [](std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 m = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(m) ^ static_cast<std::uint64_t>(m >> 64);
  };
  // The fourth lane starts from the length, so inputs that differ only in length hash differently.
  std::uint64_t lanes[4] = {kKeys[0], kKeys[1], kKeys[2], bytes.size()};
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 64; p += 64, n -= 64) {
    std::uint64_t w[8];
    std::memcpy(w, p, 64);
    for (int i = 0; i < 4; ++i) lanes[i] = fold(w[2 * i] ^ lanes[i] ^ kKeys[i], w[2 * i + 1] ^ kKeys[4 + i]);
  }
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    lanes[0] = Mix(lanes[0], w);
  }
  // The last 1 to 7 bytes fill the low end of a zeroed word and their count goes in the top byte,
  // so a tail and the same tail plus a zero byte give different words.
  if (n > 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    lanes[0] = Mix(lanes[0], w ^ (std::uint64_t{n} << 56));
  }
  std::uint64_t h = lanes[0];
  for (int i = 1; i < 4; ++i) h = Mix(h, lanes[i]);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

std::string SerializeCacheIndex(const CacheIndex& index) {
  std::string out(kIndexMagic, 4);
  Put(out, kVersion);
  Put(out, static_cast<std::uint32_t>(index.segments.size()));
  for (const CacheSegment& s : index.segments) {
    Put(out, s.id);
    Put(out, s.size);
  }
  Put(out, static_cast<std::uint32_t>(index.entries.size()));
  for (const CacheEntry& e : index.entries) {
    Put(out, static_cast<std::uint32_t>(e.path.size()));
    out.append(reinterpret_cast<const char*>(e.path.data()), e.path.size() * 2);
    Put(out, e.stamp.size);
    Put(out, e.stamp.modifiedNs);
    Put(out, e.segment);
    Put(out, e.offset);
    Put(out, e.length);
    Put(out, e.hash);
    Put(out, static_cast<std::uint8_t>(e.damaged ? 1 : 0));
  }
  // The hash covers every byte before it, magic included; ParseCacheIndex recomputes it over the
  // same span.
  Put(out, HashBytes(out));
  return out;
}

std::optional<CacheIndex> ParseCacheIndex(std::string_view bytes) {
  // 24 bytes is the smallest index: magic, version, two counts of zero and the 8-byte hash.
  if (bytes.size() < 4 + 4 + 4 + 4 + 8 || std::memcmp(bytes.data(), kIndexMagic, 4) != 0) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body.size(), 8);
  if (stored != HashBytes(body)) return std::nullopt;

  Reader in(body.substr(4));
  std::uint32_t version = 0, segments = 0, entries = 0;
  if (!in.Get(version) || version != kVersion || !in.Get(segments)) return std::nullopt;
  // Bounding each count by the bytes left keeps a damaged count from making a huge resize before
  // the reads fail.
  if (segments > in.left() / kSegmentBytes) return std::nullopt;
  CacheIndex index;
  index.segments.resize(segments);
  for (CacheSegment& s : index.segments)
    if (!in.Get(s.id) || !in.Get(s.size)) return std::nullopt;
  if (!in.Get(entries) || entries > in.left() / kEntryFixedBytes) return std::nullopt;
  index.entries.resize(entries);
  for (CacheEntry& e : index.entries) {
    std::uint32_t pathUnits = 0;
    std::uint8_t flags = 0;
    if (!in.Get(pathUnits) || !in.GetPath(e.path, pathUnits) || !in.Get(e.stamp.size) || !in.Get(e.stamp.modifiedNs) ||
        !in.Get(e.segment) || !in.Get(e.offset) || !in.Get(e.length) || !in.Get(e.hash) || !in.Get(flags))
      return std::nullopt;
    // A record must point at a listed segment and start 4-aligned after its header; flags other
    // than 0 and 1 refuse the file.
    if (e.segment >= index.segments.size() || flags > 1 || e.offset % 4 != 0 || e.offset < kSegmentHeaderSize)
      return std::nullopt;
    const std::uint64_t segmentSize = index.segments[e.segment].size;
    // Offset is checked first, so the subtraction cannot wrap and offset plus length cannot
    // overflow.
    if (e.offset > segmentSize || e.length > segmentSize - e.offset) return std::nullopt;
    e.damaged = flags == 1;
  }
  if (in.left() != 0) return std::nullopt;
  return index;
}

std::u16string SegmentFileName(std::uint64_t id) {
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string name = u"seg-";
  // Sixteen digits, top nibble first: id 255 gives seg-00000000000000ff.dat.
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(id >> shift) & 0xF];
  return name + u".dat";
}

std::string SegmentHeader(std::uint64_t id) {
  std::string out(kSegmentMagic, 4);
  Put(out, kVersion);
  Put(out, id);
  return out;
}

bool HasSegmentHeader(std::string_view segment, std::uint64_t id) {
  // Magic, version and id are matched together, so a segment of another version or carrying
  // another id is refused.
  return segment.size() >= kSegmentHeaderSize && segment.substr(0, kSegmentHeaderSize) == SegmentHeader(id);
}

std::size_t ChapterRecordSize(UnitText units) {
  // Example: two units of lengths 3 and 2 give 4 + 8 + (10 + 3) / 4 * 4 = 24 bytes, the last 2 of
  // them padding.
  return 4 + 4 * units.lengths.size() + (units.text.size() * 2 + 3) / 4 * 4;
}

void WriteChapterRecord(UnitText units, char* w) {
  const auto count = static_cast<std::uint32_t>(units.lengths.size());
  std::memcpy(w, &count, 4);
  std::memcpy(w + 4, units.lengths.data(), 4 * units.lengths.size());
  w += 4 + 4 * units.lengths.size();
  // An odd number of code units leaves the text 2 bytes short of a multiple of 4; those 2 bytes
  // are zeroed below, and an even number needs none.
  std::memcpy(w, units.text.data(), units.text.size() * 2);
  // Padding: the text's bytes rounded up to a multiple of 4.
  if (units.text.size() % 2 != 0) std::memset(w + units.text.size() * 2, 0, 2);
}

void AppendChapterRecord(UnitText units, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + ChapterRecordSize(units));
  WriteChapterRecord(units, out.data() + start);
}

std::optional<UnitText> DecodeChapterRecord(std::string_view record) {
  std::uint32_t count = 0;
  if (record.size() < 4) return std::nullopt;
  std::memcpy(&count, record.data(), 4);
  // Checked before the span is made, so the lengths never reach past the record.
  if (count > (record.size() - 4) / 4) return std::nullopt;
  const std::span<const std::uint32_t> lengths(reinterpret_cast<const std::uint32_t*>(record.data() + 4), count);
  std::uint64_t textUnits = 0;
  for (const std::uint32_t length : lengths) textUnits += length;
  const std::size_t textStart = 4 + 4 * std::size_t{count};
  const std::size_t left = record.size() - textStart;
  // The text fills the record but for at most one code unit of padding.
  const std::uint64_t textBytes = textUnits * 2;
  // The text must fit, at most 2 padding bytes may trail it, and the record must end exactly at
  // the rounded size: lengths 3 and 2 need exactly 24 bytes.
  if (textBytes > left || left - textBytes > 2 || (textStart + textBytes + 3) / 4 * 4 != record.size())
    return std::nullopt;
  const auto* text = reinterpret_cast<const char16_t*>(record.data() + textStart);
  // The result views the record's bytes and is valid only while they are.
  return UnitText{std::u16string_view(text, textUnits), lengths};
}

}  // namespace zerrin
