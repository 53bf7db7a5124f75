#pragma once
// The units of one chapter file as the search reads them: the file is unscrambled like any
// chapter the page opens, then converted to one plain-text unit per top-level paragraph.

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

struct ChapterUnits {
  std::vector<std::u16string> units;
  // The stored text did not decode whole: `units` hold what could be read of it.
  bool damaged = false;
};

// Errors: NotFound with the system's message "文件不存在或正在使用中" when the file cannot be
// read. A file that holds no chapter gives no units and no error.
Result<ChapterUnits> ReadChapterUnits(std::u16string_view path);
// The same from the raw bytes of a chapter file.
ChapterUnits ChapterUnitsFromBytes(std::string_view bytes);

}  // namespace zerrin
