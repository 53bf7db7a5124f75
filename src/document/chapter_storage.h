#pragma once
// Chapter files on disk: UTF-16LE code units without byte-order mark holding the scrambled XML.

#include <string>
#include <string_view>

#include "platform/result.h"

namespace zerrin {

// The message of a failed scramble (out of memory).
inline constexpr char16_t kScrambleOutOfMemory[] = u"保存文件时，堆中未能成功分配空间";

// Reads a chapter file and returns its unscrambled XML text (possibly empty or cut short when
// the file is damaged; the XML parse then tells). NotFound when the file cannot be read.
Result<std::u16string> ReadChapterXml(std::u16string_view path);

// Unscrambles the raw bytes of a chapter file (an odd last byte is ignored).
std::u16string DecodeChapterBytes(std::string_view bytes);

// Scrambles `xml` and writes it to `path` atomically: on any failure the old file stays whole.
// The folders of `path` must exist. Errors: OutOfMemory (kScrambleOutOfMemory), WriteFailed.
Status WriteChapterXml(std::u16string_view path, std::u16string_view xml);

}  // namespace zerrin
