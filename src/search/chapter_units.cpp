#include "search/chapter_units.h"

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/conversions.h"
#include "document/xml_cursor.h"
#include "platform/file_system.h"

namespace zerrin {

ChapterUnits ChapterUnitsFromBytes(std::string_view bytes) {
  const ChapterText text = DecodeChapterText(bytes);
  CXmlCursor cursor;
  cursor.SetDocument(text.xml);
  ChapterUnits out;
  out.units = ConvertToUnits(std::move(cursor));
  out.damaged = !text.intact;
  return out;
}

Result<ChapterUnits> ReadChapterUnits(std::u16string_view path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return MakeError(ErrorCode::NotFound, kCannotOpenChapter);
  return ChapterUnitsFromBytes(*bytes);
}

}  // namespace zerrin
