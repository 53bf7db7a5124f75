#include "view/core/layout/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "document/chunk_ops.h"
#include "view/core/layout/picture_record.h"
#include "view/core/layout/typeset_row.h"

namespace zerrin {
namespace {

// x, right and width are 16-bit fields: a page wider than that is clamped, not wrapped.
std::int16_t To16(long value) {
  return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}

bool IsContainer(const chunk& node) { return node.type == kContainer || node.type == kGroupNode; }

int SpacingOf(const chunk& node, const PageGeometry& s) {
  if (node.level == 2) return s.paragraphSpacing;
  if (node.level == 3) return s.lineSpacing;
  return 0;
}

// The measured width of a character block: its advances and the left margin.
long MeasuredBlockWidth(double advances, const PageGeometry& s) { return static_cast<long>(advances + s.leftMargin); }

struct Pass {
  const PageGeometry& s;
  const PlaceOptions& options;
  const chunk& root;
  // The second pass places the characters again, unless the first pass has just done so from
  // the same positions (the second pass moves no block the first one placed). Centred lines
  // must be placed again: the root's width they are centred on is only known after the first.
  bool placeCells = true;
};

// A paragraph's last line is not justified.
bool IsLastLine(const chunk& block) { return !block.next || !HoldsCharacters(*block.next); }

// Character cells of a horizontal block from its x and y. Returns the sum of the advances.
double PlaceCharsHorizontal(chunk& block, const Pass& p) {
  charItem* first = block.firstChar;
  if (!first) return 0;
  const int size = block.code ? p.s.codeSize : block.size;
  double left;
  double total = 0;
  if (p.options.centreLines) {
    for (const charItem* c = first; c; c = c->next) total += CharAdvance(c->ch, size);
    left = p.root.x + (p.root.width - total) / 2;
  } else if (block.prev || block.code) {
    left = block.x;
  } else {
    left = block.x + p.s.textSize * p.s.indent;
  }
  const double top = block.y;
  if (IsTypesetLine(block, p.s, p.options.centreLines)) {
    return PlaceTypesetRow(block, left, top, LineFace(size, p.s), RowMeasure(block, block.x, p.s), IsLastLine(block));
  }
  double sum = 0;
  for (charItem* c = first; c; c = c->next) {
    const double advance = CharAdvance(c->ch, size);
    c->size = size;
    c->left = left;
    c->top = top;
    c->bottom = top + size;
    c->right = left + advance;
    left = c->right;
    sum += advance;
  }
  return sum;
}

// Character cells of a vertical block (a column) from its right and y. Returns the column
// length.
double PlaceCharsVertical(chunk& block, const Pass& p) {
  const int size = block.size;
  double top = block.y;
  if (IsTypesetLine(block, p.s, p.options.centreLines)) {
    return PlaceTypesetColumn(block, top, LineFace(size, p.s, true), ColumnMeasure(p.s), IsLastLine(block));
  }
  double length = 0;
  for (charItem* c = block.firstChar; c; c = c->next) {
    c->size = size;
    c->top = top;
    c->bottom = top + size;
    c->right = block.right;
    c->left = c->right - size;
    top = c->bottom;
    length += size;
  }
  return length;
}

void PlaceHorizontal(chunk& n, const Pass& p) {
  if (const chunk* parent = n.parent) {
    n.size = n.code ? p.s.codeSize : parent->size;
    n.y = n.prev ? n.prev->bottom : parent->y;
    n.x = parent->x;
  }
  long measured;
  if (HoldsCharacters(n)) {
    const double advances = PlaceCharsHorizontal(n, p);
    n.height = n.firstChar ? static_cast<std::int32_t>(n.firstChar->bottom - n.firstChar->top) : 0;
    measured = MeasuredBlockWidth(advances, p.s);
  } else if (IsContainer(n)) {
    std::int32_t height = 0;
    // A child that starts a chain (no prev) adds its width; the rest of the chain can only
    // widen the container to their own width.
    long running = 0;
    for (chunk* c = n.first; c; c = NextChild(*c)) {
      PlaceHorizontal(*c, p);
      height += c->height;
      if (!c->prev) {
        running += c->width;
      } else {
        running = std::max<long>(running, c->width);
      }
    }
    n.height = height;
    measured = running;
  } else {
    // Pictures and separators keep the size they were given.
    n.right = To16(n.x + n.width);
    n.bottom = n.y + n.height;
    return;
  }
  n.height += SpacingOf(n, p.s);
  n.width = To16(measured + 2);
  n.right = To16(static_cast<long>(n.x) + n.width);
  n.bottom = n.y + n.height;
}

void PlaceVertical(chunk& n, const Pass& p) {
  if (const chunk* parent = n.parent) {
    n.size = parent->size;
    n.y = parent->y;
    n.right = n.prev ? n.prev->x : parent->right;
  }
  long measured;
  if (HoldsCharacters(n)) {
    n.height = static_cast<std::int32_t>(PlaceCharsVertical(n, p));
    const long firstCell = n.firstChar ? static_cast<long>(n.firstChar->right - n.firstChar->left) : 0;
    measured = std::max<long>(firstCell, n.size);
  } else if (IsContainer(n)) {
    std::int32_t running = 0;
    long widths = 0;
    for (chunk* c = n.first; c; c = c->next) {
      PlaceVertical(*c, p);
      running = c->prev ? std::max(running, c->height) : c->height;
      widths += c->width;
    }
    n.height = running;
    measured = widths;
  } else {
    n.x = To16(static_cast<long>(n.right) - n.width);
    n.bottom = n.y + n.height;
    return;
  }
  n.height += SpacingOf(n, p.s);
  // Typeset columns keep the line spacing between them, as rows do.
  if (p.s.typography && n.level == 3 && HoldsCharacters(n)) measured += p.s.lineSpacing;
  n.width = To16(measured + 2);
  n.x = To16(static_cast<long>(n.right) - n.width);
  n.bottom = n.y + n.height;
}

void PlacePictureRecord(chunk& n) {
  if (n.type != kCharPictureBlock || !n.picture) return;
  auto* record = static_cast<CharPictureRecord*>(n.picture);
  record->left = n.x;
  record->top = n.y;
  record->side = n.size;
}

void RefreshHorizontal(chunk& n, const Pass& p) {
  if (const chunk* parent = n.parent) {
    n.level = static_cast<std::int16_t>(parent->level + 1);
    // A first child follows its parent, which this pass may have moved.
    n.y = n.prev ? n.prev->bottom : parent->y;
  }
  if (HoldsCharacters(n)) {
    if (p.placeCells) PlaceCharsHorizontal(n, p);
  } else if (IsContainer(n)) {
    for (chunk* c = n.first; c; c = NextChild(*c)) RefreshHorizontal(*c, p);
  }
  PlacePictureRecord(n);
  n.right = To16(static_cast<long>(n.x) + n.width);
  n.bottom = n.y + n.height;
}

void RefreshVertical(chunk& n, const Pass& p) {
  if (const chunk* parent = n.parent) {
    n.level = static_cast<std::int16_t>(parent->level + 1);
    n.right = n.prev ? n.prev->x : parent->right;
  }
  if (HoldsCharacters(n)) {
    if (p.placeCells) PlaceCharsVertical(n, p);
  } else if (IsContainer(n)) {
    for (chunk* c = n.first; c; c = c->next) RefreshVertical(*c, p);
  }
  PlacePictureRecord(n);
  n.x = To16(static_cast<long>(n.right) - n.width);
  n.bottom = n.y + n.height;
}

}  // namespace

int HorizontalBlockRight(int x, double advances, const PageGeometry& settings) {
  const std::int16_t width = To16(MeasuredBlockWidth(advances, settings) + 2);
  return To16(static_cast<long>(x) + width);
}

chunk& RootOf(chunk& node) {
  chunk* n = &node;
  while (n->parent) n = n->parent;
  return *n;
}

void PlaceSubtree(chunk& node, const PageGeometry& settings, const PlaceOptions& options) {
  const chunk& root = RootOf(node);
  const Pass pass{settings, options, root};
  if (root.vertical) {
    PlaceVertical(node, pass);
  } else {
    PlaceHorizontal(node, pass);
  }
}

namespace {

void Refresh(chunk& node, const PageGeometry& settings, const PlaceOptions& options, bool placeCells) {
  const chunk& root = RootOf(node);
  const Pass pass{settings, options, root, placeCells};
  if (root.vertical) {
    RefreshVertical(node, pass);
  } else {
    RefreshHorizontal(node, pass);
  }
}

}  // namespace

void RefreshSubtree(chunk& node, const PageGeometry& settings, const PlaceOptions& options) {
  Refresh(node, settings, options, true);
}

void PlaceTree(chunk& node, const PageGeometry& settings, const PlaceOptions& options) {
  PlaceSubtree(node, settings, options);
  Refresh(node, settings, options, options.centreLines);
}

void PlaceFromParent(chunk& node, const PageGeometry& settings) {
  const chunk* parent = node.parent;
  if (!parent) return;
  if (RootOf(node).vertical) {
    node.size = parent->size;
    node.y = parent->y;
    node.right = node.prev ? node.prev->x : parent->right;
  } else {
    node.size = node.code ? settings.codeSize : parent->size;
    node.y = node.prev ? node.prev->bottom : parent->y;
    node.x = parent->x;
  }
}

void MoveTree(chunk& root, int x, int y, const PageGeometry& settings, const PlaceOptions& options) {
  root.x = To16(x);
  root.y = y;
  root.right = To16(static_cast<long>(root.x) + root.width);
  root.bottom = root.y + root.height;
  PlaceTree(root, settings, options);
}

void RecentreRoot(chunk& root, const PageGeometry& settings) {
  const int used = std::max<int>(root.width, settings.lineLength - root.x);
  MoveTree(root, (settings.pageWidth - used) / 2 + 50, root.y, settings);
}

}  // namespace zerrin
