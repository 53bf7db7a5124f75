#pragma once
// Reading an EPUB book (2 or 3) for the library: the documents of its spine in order become
// chapters, named by their first heading, else by the navigation document's (or NCX's) title
// for them, else by their own title. Text comes from the XHTML through a real HTML parser;
// scripts, styles and pictures give nothing.
//
// The archive is outside input: entry names are only ever looked up, never used as paths, so
// nothing can be written outside the library; every entry read is bounded in size, and the
// whole book in the text read from it.

#include <string>
#include <string_view>
#include <vector>

#include "library/chapter_sink.h"
#include "library/txt_import.h"
#include "platform/result.h"

namespace zerrin {

inline constexpr char16_t kEpubProtected[] = u"此EPUB文件受数字版权保护（DRM），无法导入。";
inline constexpr char16_t kEpubDamaged[] = u"EPUB文件已损坏，无法导入";
inline constexpr char16_t kEpubEmpty[] = u"EPUB文件中没有可读的章节";

// The largest entry read, and the most read from one book in all.
inline constexpr std::uint64_t kMaxEpubEntryBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxEpubBookBytes = 512ull << 20;

struct EpubChapter {
  std::u16string title;
  std::u16string text;  // its blocks (headings and paragraphs), one a line
};

// Errors: NotFound for a missing file; Refused (kEpubProtected) for a book whose content is
// encrypted (font obfuscation alone is no protection); Damaged (kEpubDamaged, kEpubEmpty) for
// a broken archive, a missing or broken package document, or a spine with no readable text.
Result<std::vector<EpubChapter>> ReadEpub(std::u16string_view path);

// Imports the EPUB book at `path` as the book BookNameOfFile(path), one chapter file per chapter
// ("%04d_" and the chapter's title; long chapters in parts as the TXT importer writes them),
// converted first when a converter is given. Nothing is written when the book cannot be read;
// `problem` then says why.
ImportResult ImportEpubFile(std::u16string_view path, ChapterSink& sink, const ScriptConverter* converter = nullptr);

}  // namespace zerrin
