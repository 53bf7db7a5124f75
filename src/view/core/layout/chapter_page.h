#pragma once
// A chapter put on the page: laid out once, moved below the top bar, and re-flowed when it was
// laid out for another indent or another line length; turned into columns and back; set in
// other text sizes.

#include <string_view>

#include "document/chapter.h"
#include "document/chapter_file.h"
#include "document/page_geometry.h"
#include "platform/result.h"

namespace zerrin {

// Lays out a chapter the reader has just read: the root's y at `topBarBottom` + 5, then, when
// the chapter needs it (NeedsRelayoutAfterLoad), every non-code paragraph re-flowed with the
// caret at the first character.
void LayOutReadChapter(LoadedChapter& loaded, const PageGeometry& geometry, int topBarBottom);

// Reads the chapter file at `path` and lays it out as above. Errors are the reader's.
Result<Chapter> OpenChapterOnPage(std::u16string_view path, const PageGeometry& geometry, int topBarBottom);

// Turns the chapter into columns running right to left (or back into rows), re-flows it for
// the new orientation and places it with its right edge at `right`.
void SetChapterVertical(Chapter& chapter, bool vertical, const PageGeometry& geometry, int right);

// The page's text sizes change to `textSize` and `codeSize`: paragraphs and blocks that
// followed the old page size take the new one (those with a size of their own keep it; code
// paragraphs take the code size when placed), and the chapter is laid out again with the caret
// at its first character. `geometry` receives the new sizes.
void ApplyTextSizes(Chapter& chapter, PageGeometry& geometry, int textSize, int codeSize);

}  // namespace zerrin
