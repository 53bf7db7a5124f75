#pragma once
// Chapter files: the reader that turns one into the chapter tree of a ChapterContext, and the
// writers that store the tree back. The file holds the scrambled XML
//   <Page ...><Body Type=".."><Chunk (paragraph) ...><Chunk>block text</Chunk>...</Chunk>...
// with run markup in the block text (run_text.h).

#include <string>
#include <string_view>

#include "document/chapter_context.h"
#include "document/chunk.h"

namespace zerrin {

enum class LoadStatus {
  Loaded,
  CannotOpen,  // "文件不存在或正在使用中" was shown; nothing changed
  NoPage,      // not a chapter file (or undecodable): the view was told to show an empty page
  Refused,     // the file's "Count_Error"/"Count_Ensure1" forbid loading; nothing changed
};

struct LoadResult {
  LoadStatus status = LoadStatus::CannotOpen;
  bool retractDiffers = false;  // the file's "Retract" differs from the indent setting
};

// Reads the chapter file at `path` into ctx.chapterRoot (reusing the root, or creating one),
// sets the current block and character and calls the layout hook.
LoadResult LoadChapter(ChapterContext& ctx, std::u16string_view path);
// The same from the unscrambled XML text.
LoadResult LoadChapterXml(ChapterContext& ctx, std::u16string_view xml);

// Replaces the chapter with one paragraph holding one block with a single carriage return and
// makes those current (what the view shows for a chapter file that does not exist yet).
void MakeEmptyChapter(ChapterContext& ctx);

enum class SaveStatus {
  Written,
  NotModified,     // the modified flag was clear: the file is untouched
  EmptyChapter,    // a chapter holding nothing but one carriage return is not saved
  ScrambleFailed,  // the file is untouched
  WriteFailed,     // the file is untouched
};

// Writes the chapter root to `path` when the modified flag is set and the chapter is not empty.
// Sets ctx.inputCount. Does not clear the modified flag.
SaveStatus SaveChapter(ChapterContext& ctx, std::u16string_view path);
// The writer used for a chapter just created from the library: it saves whenever the flag is
// set, with fewer paragraph attributes and no "Count_Input".
SaveStatus SaveNewChapter(ChapterContext& ctx, std::u16string_view path);

// The XML the two writers store (before scrambling). Sets ctx.inputCount for a full save.
std::u16string ChapterXml(ChapterContext& ctx, bool newChapter);

// The text of one character block with run markup. When `inputCount` is given, every character
// in U+3400-U+F7FF, U+25A1 or U+25CB is added to it.
std::u16string BlockText(const chunk& block, int* inputCount = nullptr);

}  // namespace zerrin
