/*
 * Converts the chapter as one edit: the caret's place is taken as a paragraph and offset before
 * converting, and only when some paragraph's length changed are those paragraphs refilled, the
 * tree placed again at the root's position and the caret put back.
 */
#include "view/core/editing/script_editing.h"

#include "document/script_conversion.h"
#include "view/core/editing/editing_text.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace zerrin {

bool ConvertChapterOnPage(Chapter& chapter, const PageGeometry& geometry, const ScriptConverter& converter) {
  if (!chapter.root) return false;
  const TextPlace place = PlaceOfCaret(chapter);
  const ChapterConversion done = ConvertChapter(chapter, converter);
  if (done.changedCharacters == 0) return false;
  if (!done.resizedParagraphs.empty()) {
    for (chunk* paragraph : done.resizedParagraphs) {
      // Code paragraphs and blocks that are not containers are not refilled.
      if (paragraph->type == kContainer && !paragraph->code) ReflowParagraph(*paragraph, geometry);
    }
    chunk& root = *chapter.root;
    MoveTree(root, root.x, root.y, geometry);
    if (place.paragraph) PutCaret(chapter, place);
  }
  return true;
}

}  // namespace zerrin
