#include "search/chapter_units.h"

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/conversions.h"
#include "document/scramble.h"
#include "document/xml_cursor.h"
#include "platform/file_bytes.h"
#include "platform/file_system.h"

namespace zerrin {

// The search reads thousands of chapters on a few threads: each thread keeps its file and text
// buffers from one chapter to the next instead of allocating and freeing them per file.
ChapterUnits ChapterUnitsFromBytes(std::string_view bytes) {
  thread_local std::u16string xml;
  ChapterUnits out;
  out.damaged = UnscrambleFileBytes(bytes, xml) < 0;
  CXmlCursor cursor;
  cursor.SetDocument(xml);
  out.units = ConvertToUnits(std::move(cursor));
  return out;
}

Result<ChapterUnits> ReadChapterUnits(std::u16string_view path) {
  thread_local std::string buffer;
  std::optional<FileBytes> file = FileBytes::Open(path);
  if (!file) return MakeError(ErrorCode::NotFound, kCannotOpenChapter);
  return ChapterUnitsFromBytes(file->Read(0, file->Size(), buffer));
}

}  // namespace zerrin
