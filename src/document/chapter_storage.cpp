/*
 * Converts chapter files between their stored bytes and XML. Reading loads the bytes, unscrambles
 * them and reports whether the stored symbols were whole. Writing scrambles the XML and replaces
 * the file atomically. ReadChapterXml and DecodeChapterBytes are thin wrappers that drop the
 * intact flag.
 */
#include "document/chapter_storage.h"

#include "document/chapter_file.h"
#include "document/scramble.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace zerrin {

ChapterText DecodeChapterText(std::string_view bytes) {
  ChapterText text;
  // A negative result from UnscrambleFileBytes only clears `intact`. The decoded `xml` is returned
  // either way, so callers can still see a damaged chapter's partial text.
  text.intact = UnscrambleFileBytes(bytes, text.xml) >= 0;
  return text;
}

std::u16string DecodeChapterBytes(std::string_view bytes) { return DecodeChapterText(bytes).xml; }

Result<ChapterText> ReadChapterText(std::u16string_view path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return MakeError(ErrorCode::NotFound, kCannotOpenChapter);
  return DecodeChapterText(*bytes);
}

Result<std::u16string> ReadChapterXml(std::u16string_view path) {
  Result<ChapterText> text = ReadChapterText(path);
  if (!text) return text.error();
  return std::move(text->xml);
}

Status WriteChapterXml(std::u16string_view path, std::u16string_view xml) {
  std::string bytes;
  if (!ScrambleToFileBytes(xml, bytes)) return MakeError(ErrorCode::OutOfMemory, kScrambleOutOfMemory);
  if (!WriteFileAtomic(path, bytes)) return MakeError(ErrorCode::WriteFailed);
  return Ok();
}

}  // namespace zerrin
