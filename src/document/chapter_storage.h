#pragma once
// Chapter files on disk: UTF-16LE code units without byte-order mark holding the scrambled XML.

#include <optional>
#include <string>
#include <string_view>

namespace zerrin {

// Reads a chapter file and returns its unscrambled XML text (possibly empty or cut short when
// the file is damaged; the XML parse then tells). Nothing when the file cannot be read.
std::optional<std::u16string> ReadChapterXml(std::u16string_view path);

// Unscrambles the raw bytes of a chapter file (an odd last byte is ignored).
std::u16string DecodeChapterBytes(std::string_view bytes);

enum class WriteStatus {
  Written,
  ScrambleFailed,  // out of memory while scrambling (the message box has been shown)
  WriteFailed,     // the file could not be written
};

// Scrambles `xml` and writes it to `path` atomically: on any failure the old file stays whole.
// The folders of `path` must exist.
WriteStatus WriteChapterXml(std::u16string_view path, std::u16string_view xml);

}  // namespace zerrin
