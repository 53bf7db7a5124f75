#include "view/core/layout/chapter_page.h"

#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace zerrin {
namespace {

void Relayout(Chapter& chapter, const PageGeometry& geometry) {
  const Caret caret = RelayoutChapter(*chapter.root, geometry);
  chapter.currentBlock = caret.block;
  chapter.currentChar = caret.item;
}

}  // namespace

void LayOutReadChapter(LoadedChapter& loaded, const PageGeometry& geometry, int topBarBottom) {
  Chapter& chapter = loaded.chapter;
  if (!chapter.root) return;
  chunk& root = *chapter.root;
  // One placement gives the root its measured width, which decides whether the chapter was
  // laid out for another line length; only then is it re-flowed (and placed a second time).
  MoveTree(root, root.x, topBarBottom + 5, geometry);
  if (NeedsRelayoutAfterLoad(root, geometry, loaded.indentDiffers)) Relayout(chapter, geometry);
}

Result<Chapter> OpenChapterOnPage(std::u16string_view path, const PageGeometry& geometry, int topBarBottom) {
  Result<LoadedChapter> loaded = ReadChapter(path, geometry);
  if (!loaded) return loaded.error();
  LayOutReadChapter(*loaded, geometry, topBarBottom);
  return std::move(loaded->chapter);
}

void SetChapterVertical(Chapter& chapter, bool vertical, const PageGeometry& geometry, int right) {
  if (!chapter.root) return;
  chunk& root = *chapter.root;
  root.vertical = vertical ? 1 : 0;
  root.right = static_cast<std::int16_t>(right);
  Relayout(chapter, geometry);
  // Placement gave the columns their width; now the right edge goes where it was asked.
  if (vertical) MoveTree(root, right - root.width, root.y, geometry);
}

void ApplyTextSizes(Chapter& chapter, PageGeometry& geometry, int textSize, int codeSize) {
  const int oldTextSize = geometry.textSize;
  geometry.textSize = textSize;
  geometry.codeSize = codeSize;
  chunk* root = chapter.root.get();
  if (!root) return;
  if (root->size == oldTextSize) root->size = textSize;
  for (chunk* p = root->first; p; p = p->down ? p->down : p->next) {
    if (p->code == 0 && p->size == oldTextSize) p->size = textSize;
    for (chunk* b = p->first; b; b = b->down ? b->down : b->next)
      if (b->code == 0 && b->size == oldTextSize) b->size = textSize;
  }
  Relayout(chapter, geometry);
}

}  // namespace zerrin
