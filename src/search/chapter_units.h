#pragma once
// The units of one chapter file as the search reads them: the file is unscrambled like any
// chapter the page opens, then converted to one plain-text unit per top-level paragraph.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "search/unit_text.h"

namespace zerrin {

struct ChapterUnits {
  std::u16string text;                 // every unit end to end
  std::vector<std::uint32_t> lengths;  // each unit's length, in order
  // The stored text did not decode whole: the units hold what could be read of it.
  bool damaged = false;

  UnitText View() const { return UnitText{text, lengths}; }
  std::vector<std::u16string> Units() const;
};

// Errors: NotFound with the system's message "文件不存在或正在使用中" when the file cannot be
// read. A file that holds no chapter gives no units and no error.
Result<ChapterUnits> ReadChapterUnits(std::u16string_view path);
// The same from the raw bytes of a chapter file, into `out`, whose buffers are reused: a search
// that reads thousands of chapters allocates next to nothing per chapter.
void ChapterUnitsFromBytes(std::string_view bytes, ChapterUnits& out);

}  // namespace zerrin
