#include "search/chapter_units.h"

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/conversions.h"
#include "document/scramble.h"
#include "document/xml_cursor.h"
#include "platform/file_bytes.h"
#include "platform/file_system.h"

namespace zerrin {

std::vector<std::u16string> ChapterUnits::Units() const {
  std::vector<std::u16string> units;
  View().ForEach([&](std::u16string_view unit) { units.emplace_back(unit); });
  return units;
}

// Each thread keeps its decoded text and its parse from one chapter to the next instead of
// allocating and freeing them per file.
void ChapterUnitsFromBytes(std::string_view bytes, ChapterUnits& out) {
  thread_local std::u16string xml;
  thread_local CXmlCursor cursor;
  out.damaged = UnscrambleFileBytes(bytes, xml) < 0;
  cursor.SetDocument(xml);
  ConvertToUnitText(cursor, out.text, out.lengths);
}

Result<ChapterUnits> ReadChapterUnits(std::u16string_view path) {
  thread_local std::string buffer;
  std::optional<FileBytes> file = FileBytes::Open(path);
  if (!file) return MakeError(ErrorCode::NotFound, kCannotOpenChapter);
  ChapterUnits units;
  ChapterUnitsFromBytes(file->Read(0, file->Size(), buffer), units);
  return units;
}

}  // namespace zerrin
