#pragma once
// Chapter files: the reader that turns one into a chapter tree, and the writers that store the
// tree back. The file holds the scrambled XML
//   <Page ...><Body Type=".."><Chunk (paragraph) ...><Chunk>block text</Chunk>...</Chunk>...
// with run markup in the block text (run_text.h). The reader only builds the tree; laying it
// out on a page is the caller's.

#include <string>
#include <string_view>

#include "document/chapter.h"
#include "document/chunk.h"
#include "document/page_geometry.h"
#include "platform/result.h"

namespace zerrin {

// The message of a chapter file that cannot be opened.
inline constexpr char16_t kCannotOpenChapter[] = u"文件不存在或正在使用中";
// The message of a chapter file that is only partly readable.
inline constexpr char16_t kDamagedChapter[] = u"章节文件已损坏，只能读出一部分";
// What the page says of such a chapter while it shows it.
inline constexpr char16_t kDamagedChapterShown[] = u"章节文件已损坏，只能读出一部分：只供阅读，不会保存";

struct LoadedChapter {
  Chapter chapter;              // caret at the first character of the first block
  bool indentDiffers = false;   // the file's "Retract" differs from the geometry's indent
};

// Reads the chapter file at `path`. Text sizes and the root's place come from `geometry`.
// A chapter that does not decode or parse whole gives what could be read of it, marked
// `damaged` (never saved). Errors: NotFound (kCannotOpenChapter) when the file cannot be read;
// WrongKind when it holds no chapter (no Page element), which the page shows as an empty page;
// Refused when the file's "Count_Error"/"Count_Ensure1" forbid loading it.
Result<LoadedChapter> ReadChapter(std::u16string_view path, const PageGeometry& geometry);
// The same from the unscrambled XML text.
Result<LoadedChapter> ParseChapter(std::u16string_view xml, const PageGeometry& geometry);

// One paragraph holding one block with a single carriage return, current (what the page shows
// for a chapter file that does not exist yet or holds no chapter).
Chapter MakeEmptyChapter(const PageGeometry& geometry);

enum class SaveOutcome {
  Written,
  NotModified,   // the modified flag was clear: the file is untouched
  EmptyChapter,  // a chapter holding nothing but one carriage return is not saved
};

// Writes the chapter to `path` when the modified flag is set and the chapter is not empty.
// Sets chapter.inputCount. Does not clear the modified flag. Errors (the file is untouched):
// OutOfMemory while scrambling, WriteFailed, Refused (kDamagedChapter) for a damaged chapter.
Result<SaveOutcome> SaveChapter(Chapter& chapter, std::u16string_view path, const PageGeometry& geometry);
// The writer used for a chapter just created from the library: it saves whenever the flag is
// set, with fewer paragraph attributes and no "Count_Input".
Result<SaveOutcome> SaveNewChapter(Chapter& chapter, std::u16string_view path, const PageGeometry& geometry);

// The XML the two writers store (before scrambling). Sets chapter.inputCount for a full save.
std::u16string ChapterXml(Chapter& chapter, const PageGeometry& geometry, bool newChapter);

// The text of one character block with run markup. When `inputCount` is given, every character
// in U+3400-U+F7FF, U+25A1 or U+25CB is added to it.
std::u16string BlockText(const chunk& block, int* inputCount = nullptr);

}  // namespace zerrin
