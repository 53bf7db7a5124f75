#pragma once
// The chapter file the TXT importer writes for one chapter of a novel.

#include <string>
#include <string_view>

namespace zerrin {

// Writes `text` (the chapter's lines, separated by line feeds) as a scrambled chapter file at
// `path`, atomically. Returns false when the file could not be written (the old one stays).
// The folders of `path` must exist.
bool WriteImportedChapter(std::u16string_view path, std::u16string_view text);

// The bytes of that chapter file, for a writer that puts them in place itself. False when there
// is no memory for them.
bool ImportedChapterFileBytes(std::u16string_view text, std::string& bytes);

}  // namespace zerrin
