#pragma once
// Placement: the rectangles of chunk nodes (integer pixels) and the cells of their characters
// (double pixels) on one virtual page. A horizontal tree grows downwards in rows; a vertical
// tree (root `vertical` = 1) grows leftwards in columns placed right to left. Every node below
// a root follows the root's orientation.
//
// Placement never moves characters between blocks (that is line filling, line_filling.h). It is
// linear in the nodes and characters, recursive in the depth of the tree, and allocates nothing,
// so it can run after every keystroke. Single-threaded, like the trees it writes.

#include "document/chunk.h"
#include "document/page_geometry.h"

namespace zerrin {

struct PlaceOptions {
  // The tree is one of the view's drawn lists: every line is centred on the root's width.
  bool centreLines = false;
};

// A character of code unit 256 or above fills a cell of `size`; the others (ASCII, Latin-1)
// advance by size * 0.5 + 2.
inline bool IsFullCell(char16_t ch) { return ch >= 256; }
inline double CharAdvance(char16_t ch, int size) { return IsFullCell(ch) ? size : size * 0.5 + 2; }

// The right edge placement gives a horizontal character block at `x` whose characters advance
// by `advances` in all (the left margin and 2 are added to the width).
int HorizontalBlockRight(int x, double advances, const PageGeometry& settings);

// The root of the tree `node` belongs to.
chunk& RootOf(chunk& node);
inline bool IsVerticalTree(chunk& node) { return RootOf(node).vertical != 0; }

// First pass over `node` and its subtree: sizes and positions from the parent and the previous
// sibling, character cells, heights with the spacings, widths, right and bottom.
void PlaceSubtree(chunk& node, const PageGeometry& settings, const PlaceOptions& options = {});

// Second, lighter pass after structural changes: levels from the parent, positions from the
// previous sibling, character cells again, right/bottom (horizontal) or x/bottom (vertical)
// from the stored width and height, and the squares of character-picture blocks.
void RefreshSubtree(chunk& node, const PageGeometry& settings, const PlaceOptions& options = {});

// Both passes.
void PlaceTree(chunk& node, const PageGeometry& settings, const PlaceOptions& options = {});

// The first step of the first pass for `node` alone: size and position from its parent and its
// previous sibling. Its subtree is not placed.
void PlaceFromParent(chunk& node, const PageGeometry& settings);

// Puts `root` at (x, y) (right = x + width, bottom = y + height) and places the whole tree.
void MoveTree(chunk& root, int x, int y, const PageGeometry& settings, const PlaceOptions& options = {});

// Re-centres the chapter after the page width or line length changed (wide mode): the root's x
// becomes (page width - the larger of its width and (line length - x)) / 2 + 50, and the tree
// is placed again.
void RecentreRoot(chunk& root, const PageGeometry& settings);

// Height of the placed tree on screen, from its top to its bottom.
inline int TreeHeight(const chunk& root) { return root.height; }

}  // namespace zerrin
