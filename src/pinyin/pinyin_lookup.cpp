/*
 * Builds an in-memory table of pinyin readings for U+4E00..U+9FA5 from the data file and answers
 * lookups from it. Open cuts the file into records, finds the first record carrying U+4E00, and
 * fills slot k from record start + k only when that record carries U+4E00 + k. GetReadings calls
 * Open again while loading has not succeeded. ToPinyin joins the first reading of each code unit.
 */
#include "pinyin/pinyin_lookup.h"

#include "pinyin/pinyin_records.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {
namespace {

constexpr char16_t kFirstHan = 0x4E00;
constexpr char16_t kLastHan = 0x9FA5;

bool IsTableHan(char16_t c) { return c >= kFirstHan && c <= kLastHan; }

}  // namespace

std::u16string PinyinDataPath(std::u16string_view programFolder) {
  return JoinPath(programFolder, u"control/Uni2Pinyin/Uni2Pinyin.DAT");
}

PinyinLookup::PinyinLookup(std::u16string dataFile) : dataFile_(std::move(dataFile)) { Open(); }

bool PinyinLookup::Open() {
  loaded_ = false;
  table_.clear();
  const std::optional<std::string> bytes = ReadFileBytes(dataFile_);
  if (!bytes) return false;
  const std::vector<std::string_view> records = SplitPinyinRecords(*bytes);
  std::size_t start = 0;
  while (start < records.size() && PinyinRecordCodePoint(records[start]) != kFirstHan) ++start;
  // With no U+4E00 record, loaded_ stays false, so the next Han lookup reads the file again.
  if (start == records.size()) return false;

  // Record start + k is the one a forward read from the U+4E00 line reaches for U+4E00 + k.
  table_.resize(kLastHan - kFirstHan + 1);
  for (std::size_t k = 0; k < table_.size() && start + k < records.size(); ++k) {
    const std::string_view record = records[start + k];
    // Example: with the U+4E05 line missing, record start + 5 carries U+4E06, so slot 5 and the
    // slots after it stay nullopt.
    if (PinyinRecordCodePoint(record) == kFirstHan + k) table_[k] = PinyinRecordReadings(record);
  }
  loaded_ = true;
  return true;
}

std::optional<std::vector<std::string>> PinyinLookup::GetReadings(char16_t c) {
  // Masking keeps only the low byte: U+0141 gives the one-byte reading 0x41, "A".
  if (!IsTableHan(c)) return std::vector<std::string>{std::string(1, static_cast<char>(c & 0xFF))};
  if (!loaded_ && !Open()) return std::nullopt;
  return table_[c - kFirstHan];
}

std::string PinyinLookup::ToPinyin(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (!IsTableHan(c)) {
      // Drops the NUL that masking gives for a code unit such as U+0100, which GetReadings still
      // returns as a reading.
      if ((c & 0xFF) != 0) out += static_cast<char>(c & 0xFF);
      continue;
    }
    const std::optional<std::vector<std::string>> readings = GetReadings(c);
    if (readings && !readings->empty()) out += readings->front();
  }
  return out;
}

}  // namespace zerrin
