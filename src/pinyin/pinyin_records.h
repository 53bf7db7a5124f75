#pragma once
// The line format of the pinyin data file, as a reader that takes it 63 bytes at a time sees
// it. Shared by the lookup table and by anything that has to read the file the same way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// The longest record a read takes: a line longer than this is read as several records.
inline constexpr std::size_t kPinyinRecordBytes = 63;

// Cuts the file's bytes into records the way a 64-byte line buffer reads them: each record ends
// after a line feed or after kPinyinRecordBytes bytes, whichever comes first; the last one may
// end at the end of the file.
std::vector<std::string_view> SplitPinyinRecords(std::string_view bytes);

// The leading hexadecimal number of a record (digits from its first byte up to the first byte
// that is not one); 0 when it starts with no digit. Saturates instead of overflowing.
std::uint32_t PinyinRecordCodePoint(std::string_view record);

// The readings of a record: the runs of a-z from its fifth byte on, in order, each kept once.
// A NUL byte ends the record's text, as it ends a C string.
std::vector<std::string> PinyinRecordReadings(std::string_view record);

}  // namespace zerrin
