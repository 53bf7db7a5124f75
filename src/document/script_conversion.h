#pragma once
// A chapter's text converted to another script (traditional <-> simplified) with its marks
// following the characters. Program source (code paragraphs) is left as it is.
//
// Conversion works on stretches of text between control characters: a paragraph's line ends
// do not break a stretch, so a phrase wrapped over two lines still converts as a phrase. When a
// stretch converts to as many characters as it had, every character keeps its own marks. When
// the conversion changed the number of characters, each run of equally marked characters is
// converted on its own instead, so a mark never spreads to a character it was not on; a run's
// converted characters all carry the run's marks.

#include <string_view>
#include <vector>

#include "document/chapter.h"
#include "document/run_text.h"
#include "platform/result.h"
#include "platform/script_converter.h"

namespace zerrin {

// Plain text converted many lines at a time; control characters stay where they are.
std::u16string ConvertText(std::u16string_view text, const ScriptConverter& converter);

// Marked characters converted; the result's marks are taken as described above.
std::vector<MarkedChar> ConvertMarkedChars(const std::vector<MarkedChar>& chars, const ScriptConverter& converter);

// The chapter tree converted in place. Character items of runs that changed length are
// replaced; all others stay, with their new character. `chapter.modified` is set when
// anything changed.
struct ChapterConversion {
  int changedCharacters = 0;
  std::vector<chunk*> resizedParagraphs;  // paragraphs whose lines need filling again
};
ChapterConversion ConvertChapter(Chapter& chapter, const ScriptConverter& converter);

// A chapter file converted in place: read whole, converted, written back atomically (the old
// file stays when anything fails). A file that does not read whole is refused, never saved
// over. Returns the number of characters changed (0: the file was not written).
Result<int> ConvertChapterFile(std::u16string_view path, const ScriptConverter& converter);

}  // namespace zerrin
