#pragma once
// The page's drawn lists (the library page, the contents screen, the annotation panel): a root
// whose children are one character block per entry, each entry carrying its item number in
// `index`. Lines are centred on the list's width; the list scrolls by being moved like any tree
// on screen. Interface thread only, like the trees.

#include <string>
#include <vector>

#include "document/chunk.h"
#include "document/page_geometry.h"
#include "platform/canvas.h"
#include "view/core/layout/page_input.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {

struct ListRow {
  std::u16string text;
  int index = -1;       // the entry's item number; -1 for a row that is not an entry (a heading)
  int fMark = 0;        // every character of the row carries this F-run mark
  int picture = 0;      // drawn behind the row (0 = none)
};

struct ListLook {
  int x = 0;
  int y = 0;
  int width = 0;        // the lines are centred on this width
  int size = 30;        // character size of the rows
  Colour ink = Rgb(0x2B, 0x20, 0x18);
  int panelPicture = 0; // drawn behind the whole list (0 = none)
};

// Builds and places a list, centred on `look.width` from `look.x`. Rows of the list are the
// root's children, in order.
ChunkPtr BuildDrawnList(const std::vector<ListRow>& rows, const ListLook& look, const PageGeometry& geometry);

// Places a list with its root at (x, y): lines centred on the list's width, every row as wide
// as the list (so what is drawn behind a row spans it).
void PlaceDrawnList(chunk& list, int x, int y, const PageGeometry& geometry);

// The entry row under `at` (its rectangle grown by 5 pixels); null over a heading or nothing.
chunk* ListEntryAt(const chunk& list, Point at);
// The row with item number `index`; null when none.
chunk* ListEntry(const chunk& list, int index);

// Marks `row` as the list's selected entry (drawn with `picture` behind it); null clears it.
void SelectListEntry(chunk& list, chunk* row, int picture);
inline chunk* SelectedListEntry(const chunk& list) { return static_cast<chunk*>(list.selItem); }

}  // namespace zerrin
