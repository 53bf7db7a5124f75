/*
 * Parses the pinyin data file's bytes into records no longer than kPinyinRecordBytes. The lookup
 * then reads each record's leading hexadecimal code point and its runs of letters.
 */
#include "pinyin/pinyin_records.h"

#include <algorithm>

namespace zerrin {

std::vector<std::string_view> SplitPinyinRecords(std::string_view bytes) {
  std::vector<std::string_view> records;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Example: a line of 99 bytes plus its line feed gives a record of 63 bytes and one of 37
    // bytes.
    const std::size_t limit = std::min(bytes.size(), pos + kPinyinRecordBytes);
    std::size_t end = pos;
    while (end < limit && bytes[end] != '\n') ++end;
    if (end < limit) ++end;  // the line feed belongs to its record
    records.push_back(bytes.substr(pos, end - pos));
    pos = end;
  }
  return records;
}

std::uint32_t PinyinRecordCodePoint(std::string_view record) {
  std::uint32_t value = 0;
  for (char c : record) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    // Past 0x0FFFFFFF another shift would lose bits, so the value stays at 0xFFFFFFFF, which
    // matches no Han code point.
    value = value > (0xFFFFFFFFu >> 4) ? 0xFFFFFFFFu : (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::vector<std::string> PinyinRecordReadings(std::string_view record) {
  record = record.substr(0, record.find('\0'));
  std::vector<std::string> readings;
  std::string run;
  auto finish = [&] {
    if (!run.empty() && std::find(readings.begin(), readings.end(), run) == readings.end())
      readings.push_back(run);
    run.clear();
  };
  // Starting at index 4, after four hex digits, keeps the code point's own letters a-f from
  // counting as a reading.
  for (std::size_t i = 4; i < record.size(); ++i) {
    const char c = record[i];
    if (c >= 'a' && c <= 'z') run += c;
    else finish();
  }
  finish();
  return readings;
}

}  // namespace zerrin
