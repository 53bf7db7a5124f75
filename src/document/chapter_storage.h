#pragma once
// Chapter files on disk: UTF-16LE code units without byte-order mark holding the scrambled XML.

#include <string>
#include <string_view>

#include "platform/result.h"

namespace zerrin {

// The message of a failed scramble (out of memory).
inline constexpr char16_t kScrambleOutOfMemory[] = u"保存文件时，堆中未能成功分配空间";

// The unscrambled XML of a chapter file, and whether its stored symbols were whole (a file cut
// off inside a group of symbols, or holding foreign characters, is not).
struct ChapterText {
  std::u16string xml;  // what could be decoded; possibly empty or cut short
  bool intact = true;
};

// Reads a chapter file and unscrambles it. NotFound when the file cannot be read.
Result<ChapterText> ReadChapterText(std::u16string_view path);
// The XML alone, for tools that show what is stored.
Result<std::u16string> ReadChapterXml(std::u16string_view path);

// Unscrambles the raw bytes of a chapter file (an odd last byte is ignored).
ChapterText DecodeChapterText(std::string_view bytes);
std::u16string DecodeChapterBytes(std::string_view bytes);

// Scrambles `xml` and writes it to `path` atomically: on any failure the old file stays whole.
// The folders of `path` must exist. Errors: OutOfMemory (kScrambleOutOfMemory), WriteFailed.
Status WriteChapterXml(std::u16string_view path, std::u16string_view xml);

}  // namespace zerrin
