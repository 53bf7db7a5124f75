/*
 * Builds a list tree whose root takes its size, panel picture and ink from ListLook and gets one
 * character block per ListRow, in input order, then centres it. After that, callers find rows with
 * ListEntryAt (by point) or ListEntry (by item number). SelectListEntry moves the selection by
 * swapping which row's `line` holds a picture. The root's `selItem` is the only selection state,
 * and SelectedListEntry reads it back.
 */
#include "view/core/paint/drawn_list.h"

#include <algorithm>

#include "document/chunk_ops.h"

namespace zerrin {
namespace {

// Hit tests widen every rectangle by this many pixels on each side, for both the list and its
// rows.
constexpr int kHitSlack = 5;

// Half-open on the far edges: a node at x=100, width 50, with slack 5 accepts x from 95 up to, but
// not including, 155.
bool Inside(const chunk& node, Point at, int slack) {
  return at.x >= node.x - slack && at.x < node.x + node.width + slack && at.y >= node.y - slack &&
         at.y < node.y + node.height + slack;
}

}  // namespace

ChunkPtr BuildDrawnList(const std::vector<ListRow>& rows, const ListLook& look, const PageGeometry& geometry) {
  ChunkPtr root = CreateRoot(geometry);
  root->size = look.size;
  root->line = static_cast<std::int16_t>(look.panelPicture);
  root->flashMode = 0;
  root->mainR = root->auxR = static_cast<std::int16_t>(RedOf(look.ink));
  root->mainG = root->auxG = static_cast<std::int16_t>(GreenOf(look.ink));
  root->mainB = root->auxB = static_cast<std::int16_t>(BlueOf(look.ink));
  chunk* last = nullptr;
  for (const ListRow& row : rows) {
    // Each block is added after `last`, which keeps the rows in the order of `rows`.
    chunk* block = AddChild(kCharBlock, 2, root.get(), last);
    block->index = row.index;
    block->line = static_cast<std::int16_t>(row.picture);
    // An empty row is filled with a single space, so every row holds at least one character.
    FillBlock(*block, row.text.empty() ? std::u16string_view(u" ") : std::u16string_view(row.text), false);
    for (charItem* c = block->firstChar; c; c = c->next) c->fMark = static_cast<std::int16_t>(row.fMark);
    last = block;
  }
  // The first placement is made only to learn `root->width`. The second moves the list right by
  // half the spare width: look.width 400 and list width 300 give an offset of 50. A list wider
  // than look.width is not shifted left, because the offset is clamped at 0.
  PlaceDrawnList(*root, look.x, look.y, geometry);
  PlaceDrawnList(*root, look.x + std::max(0, (look.width - root->width) / 2), look.y, geometry);
  return root;
}

void PlaceDrawnList(chunk& list, int x, int y, const PageGeometry& geometry) {
  MoveTree(list, x, y, geometry, PlaceOptions{.centreLines = true});
  for (chunk* row = list.first; row; row = row->next) {
    // Each row is widened to the list after the move, so a row's picture spans the whole list and
    // not just its text.
    row->x = list.x;
    row->width = list.width;
    row->right = static_cast<std::int16_t>(list.x + list.width);
  }
}

chunk* ListEntryAt(const chunk& list, Point at) {
  if (list.hidden || !Inside(list, at, kHitSlack)) return nullptr;
  // Rows are stacked downwards: skip to the first whose bottom lies below the point.
  for (chunk* row = list.first; row; row = row->next) {
    // Rows run downwards, so once a row's top, less the slack, is below the point, no later row
    // can contain it.
    if (row->y - kHitSlack > at.y) break;
    // Rows with a negative index are headings and are never returned, even when the point is over
    // them.
    if (row->index >= 0 && !row->hidden && Inside(*row, at, kHitSlack)) return row;
  }
  return nullptr;
}

chunk* ListEntry(const chunk& list, int index) {
  for (chunk* row = list.first; row; row = row->next)
    if (row->index == index) return row;
  return nullptr;
}

void SelectListEntry(chunk& list, chunk* row, int picture) {
  // The old row is cleared before the new one is set. Because of this order, reselecting the same
  // row keeps its picture.
  if (chunk* old = SelectedListEntry(list)) old->line = 0;
  list.selItem = row;
  if (row) row->line = static_cast<std::int16_t>(picture);
}

}  // namespace zerrin
