/*
 * Opens a chapter file onto the page and lays the chapter out again when its orientation changes.
 * OpenChapterOnPage installs ChapterLayoutHooks on the context for the load only, so the reader
 * calls LayOutLoadedChapter to place the tree under the top bar. It then restores the previous
 * hooks and re-flows when NeedsRelayoutAfterLoad asks. Every re-flow puts the context's caret at
 * the one RelayoutChapter returns.
 */
#include "view/core/chapter_page.h"

#include "view/core/page_layout.h"
#include "view/core/reflow.h"

namespace zerrin {

PageSettings ToPageSettings(const LayoutSettings& layout) {
  PageSettings page;
  page.topMargin = layout.topMargin;
  page.leftMargin = layout.leftMargin;
  page.defaultTextSize = layout.defaultTextSize;
  page.codeTextSize = layout.codeFontSize;
  page.indent = layout.indent;
  page.pageWidth = layout.pageWidth;
  page.textWidth = layout.lineLength;
  return page;
}

void ChapterLayoutHooks::LayOutLoadedChapter(chunk& root) {
  PlaceTree(root, layout_);
  // Placement computes sizes first; the move then sets the root's top 5 pixels under the top bar,
  // e.g. a bar ending at 125 puts it at 130.
  MoveTree(root, root.x, topBarBottom_ + 5, layout_);
}

LoadResult OpenChapterOnPage(ChapterContext& ctx, std::u16string_view path, const LayoutSettings& layout,
                             int topBarBottom) {
  ChapterLayoutHooks hooks(layout, topBarBottom);
  // The hooks object lives only in this call, so the previous pointer is restored right after
  // LoadChapter returns.
  ChapterViewHooks* const previous = ctx.hooks;
  ctx.settings = ToPageSettings(layout);
  ctx.hooks = &hooks;
  const LoadResult result = LoadChapter(ctx, path);
  ctx.hooks = previous;
  if (result.status == LoadStatus::Loaded && ctx.chapterRoot &&
      NeedsRelayoutAfterLoad(*ctx.chapterRoot, layout, result.retractDiffers)) {
    const Caret caret = RelayoutChapter(*ctx.chapterRoot, layout);
    ctx.currentBlock = caret.block;
    ctx.currentChar = caret.item;
  }
  return result;
}

void SetChapterVertical(ChapterContext& ctx, bool vertical, const LayoutSettings& layout, int right) {
  if (!ctx.chapterRoot) return;
  chunk& root = *ctx.chapterRoot;
  root.vertical = vertical ? 1 : 0;
  root.right = static_cast<std::int16_t>(right);
  const Caret caret = RelayoutChapter(root, layout);
  ctx.currentBlock = caret.block;
  ctx.currentChar = caret.item;
  // Placement gave the columns their width; now the right edge goes where it was asked.
  if (vertical) MoveTree(root, right - root.width, root.y, layout);
}

}  // namespace zerrin
