/*
 * Turns a mouse drag over the placed chapter tree into selection marks, and reads those marks back
 * as clipboard text. The drag reach of the caret's line decides both the drag feedback and when
 * line mode ends. On release, the code marks from the press line (the current block) to the line
 * under the point, taking the nodes between in reading order. Marks are only added here, never
 * cleared. CopiedText and CutText walk the lines in the same order and collect the selected
 * characters.
 */
#include "view/core/editing/editing_selection.h"

#include <vector>

#include "document/chunk_ops.h"
#include "view/core/layout/click_placement.h"
#include "view/core/editing/editing_text.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {
namespace {

constexpr char16_t kCr = u'\r';

// Calls f on each character block under node (the node itself when it holds characters), depth
// first, which is reading order.
template <class F>
void ForEachLine(const chunk& node, F&& f) {
  if (HoldsCharacters(node)) {
    f(node);
    return;
  }
  for (const chunk* c = node.first; c; c = NextChild(*c)) ForEachLine(*c, f);
}

// Marks every character of every line under node except carriage returns, so a whole-line
// selection never holds a line's end.
void SelectNode(chunk& node) {
  ForEachLine(node, [](const chunk& line) {
    for (charItem* c = line.firstChar; c; c = c->next)
      if (c->ch != kCr) c->selected = 1;
  });
}

// Selects `from` and the characters after it in its line, up to `end` (excluded; null: to the
// line's end).
void SelectRange(charItem* from, const charItem* end) {
  for (charItem* c = from; c && c != end; c = c->next) c->selected = 1;
}

// The node after `node`: its next sibling or, when it has none, that of its nearest ancestor
// below the root.
chunk* Following(chunk* node) {
  // Climbs while the node has a parent; a child of the root without a next sibling ends the walk
  // with null, so the root's last subtree has no following node.
  while (node && node->parent) {
    if (chunk* next = NextChild(*node)) return next;
    node = node->parent;
    if (!node->parent) return nullptr;
  }
  return nullptr;
}

// True only when b follows a in the same character chain; false for a null a, for a equal to b and
// for characters of different lines.
bool Before(const charItem* a, const charItem* b) {
  for (const charItem* c = a ? a->next : nullptr; c; c = c->next)
    if (c == b) return true;
  return false;
}

// Release on the press line's row: the caret moves to the character under the point, and what
// lies between the old and the new caret is selected.
void SelectAlongLine(Chapter& chapter, Point at, const PageGeometry& geometry) {
  // The range leaves out its end. Caret on the 2nd character, point on the 5th: characters 2 to 4
  // are marked and the caret goes to the 5th. Caret on the 5th, point on the 2nd: characters 2 to
  // 4 again.
  chunk& line = *chapter.currentBlock;
  charItem* old = chapter.currentChar ? chapter.currentChar : LastCharacter(line);
  charItem* now = CharacterAt(line, at, geometry);
  if (!now || now == old) return;
  if (Before(old, now)) {
    SelectRange(old, now);
  } else {
    SelectRange(now, old);
  }
  chapter.currentChar = now;
}

}  // namespace

IntRect DragReach(const chunk& block, const PageGeometry& geometry) {
  // Example: a plain paragraph's first line ends at x 400, with textSize 20 and indent 2; it
  // reaches to 400 + 300 + 40 = 740. Later lines and code lines reach to 700.
  int right = block.right + 300;
  if (!block.prev && !IsCodeLine(block)) right += geometry.textSize * geometry.indent;
  return IntRect{block.x, block.y, right, block.bottom};
}

std::optional<DragLine> DragFeedback(const Chapter& chapter, Point at, const PageGeometry& geometry) {
  chunk* block = chapter.currentBlock;
  if (!block || !HoldsCharacters(*block)) return std::nullopt;
  const charItem* caret = chapter.currentChar ? chapter.currentChar : LastCharacter(*block);
  const IntRect reach = DragReach(*block, geometry);
  // Without a caret character the vertical line is drawn even inside the reach.
  if (caret && at.x >= reach.left && at.x <= reach.right && at.y >= reach.top && at.y <= reach.bottom) {
    const charItem* under = CharacterAt(*block, at, geometry);
    const int y = static_cast<int>(caret->bottom);
    return DragLine{Point{static_cast<int>(caret->left), y}, Point{under ? static_cast<int>(under->left) : at.x, y}};
  }
  return DragLine{Point{block->x, block->y}, Point{block->x, at.y}};
}

bool EndsLineMode(const Chapter& chapter, Point at, const PageGeometry& geometry) {
  const chunk* block = chapter.currentBlock;
  if (!block) return false;
  const charItem* caret = chapter.currentChar ? chapter.currentChar : LastCharacter(*block);
  if (!caret) return false;
  const IntRect reach = DragReach(*block, geometry);
  // Both must hold: a pointer within 10 pixels of the left margin keeps line mode wherever the
  // caret is.
  return at.x > geometry.leftMargin + 10 && reach.right - caret->left > 10;
}

// Marks are only added, never cleared here; true whenever a line lies under the point, even when
// nothing new was marked.
bool SelectByRelease(Chapter& chapter, Point at, bool lineMode, const PageGeometry& geometry) {
  chunk* press = chapter.currentBlock;
  if (!chapter.root || !press || !HoldsCharacters(*press)) return false;
  // A vertical tree finds a line only within 5 pixels of it; a horizontal one up to 300 pixels
  // right of its end.
  const int reach = chapter.root->vertical ? 5 : 300;
  const LineHit hit = LineAt(*chapter.root, at, geometry, reach);
  chunk* release = hit.line;
  if (!release) return false;
  charItem* caret = chapter.currentChar ? chapter.currentChar : LastCharacter(*press);
  charItem* under = hit.item ? hit.item : LastCharacter(*release);

  if (release->next || release->prev) {
    // The release line is one of a paragraph's lines.
    if (release->y == press->y) {
      SelectAlongLine(chapter, at, geometry);
    } else if (release->y < press->y) {
      // Release above the press. In line mode: the release line, the lines between and the whole
      // press line. Otherwise: the release line from the character under the point, the lines
      // between, and the press line up to the caret, which stays unmarked.
      if (lineMode) {
        SelectNode(*release);
        for (chunk* n = Following(release); n && n->y < press->y; n = Following(n)) SelectNode(*n);
        SelectNode(*press);
      } else {
        SelectRange(under, nullptr);
        for (chunk* n = Following(release); n && n->y < press->y; n = Following(n)) SelectNode(*n);
        SelectRange(press->firstChar, caret);
      }
    } else {
      // Release below the press. In line mode the walk stops only past the release line's y, so
      // the release line is taken whole. Otherwise: the press line from the caret on, the lines
      // between, and the release line up to the character under the point.
      if (lineMode) {
        SelectNode(*press);
        for (chunk* n = Following(press); n && n->y <= release->y; n = Following(n)) SelectNode(*n);
      } else {
        SelectRange(caret, nullptr);
        for (chunk* n = Following(press); n && n->y < release->y; n = Following(n)) SelectNode(*n);
        SelectRange(release->firstChar, under);
      }
    }
    return true;
  }
  // The release line is its paragraph's only line.
  chunk* r = ParagraphOf(*release);
  // r and p are the top-level nodes below the root that hold the release line and the press line,
  // and whole nodes are compared by y.
  chunk* p = ParagraphOf(*press);
  if (r->y == press->y) {
    SelectAlongLine(chapter, at, geometry);
  } else if (r->y < press->y) {
    // Above: the press line up to the caret, then r whole and what follows it above p. Below:
    // whole nodes from p until r, then r.
    if (caret != press->firstChar) SelectRange(press->firstChar, caret);
    SelectNode(*r);
    for (chunk* n = Following(r); n && n->y < p->y; n = Following(n)) SelectNode(*n);
  } else {
    for (chunk* n = p; n && n != r && n->y < r->y; n = Following(n)) SelectNode(*n);
    SelectNode(*r);
  }
  return true;
}

std::u16string CopiedText(const chunk& root) {
  std::vector<const charItem*> selected;
  ForEachLine(root, [&](const chunk& line) {
    for (const charItem* c = line.firstChar; c; c = c->next)
      if (c->selected) selected.push_back(c);
  });
  std::u16string text;
  // The low half of a surrogate pair is stored with its character and follows it.
  auto append = [&](const charItem& c) {
    text.push_back(c.ch);
    if (c.low) text.push_back(c.low);
  };
  // Example: a paragraph A with lines "ab" and "cd", and a paragraph B "ef", all letters selected.
  // b ends its line, but c, the next selected letter, is in A too, so nothing is added. d is
  // followed by e of B, so "\r\n" is added. The text is "abcd\r\nef".
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const charItem& c = *selected[i];
    const chunk& line = *c.owner;
    const bool lineEnd = !c.next || c.next->ch == kCr;
    if (!lineEnd) {
      append(c);
    } else if (IsCodeLine(line)) {
      // A line ends once, whether its last character, its carriage return or both are selected.
      if (c.ch != kCr) {
        append(c);
        text += u"\r\n";
      } else if (!(c.prev && c.prev->selected)) {
        text += u"\r\n";
      }
    } else {
      if (c.ch != kCr) append(c);
      const charItem* next = nullptr;
      for (std::size_t j = i + 1; j < selected.size() && !next; ++j)
        if (selected[j]->ch != kCr) next = selected[j];
      // A selected carriage return after a selected character adds no break: that character's turn
      // already decided it.
      if (next && ParagraphOf(*next->owner) != ParagraphOf(const_cast<chunk&>(line)) &&
          !(c.ch == kCr && c.prev && c.prev->selected))
        text += u"\r\n";
    }
  }
  return text;
}

// Unlike CopiedText, line and paragraph ends add nothing here.
std::u16string CutText(const chunk& root) {
  std::u16string text;
  ForEachLine(root, [&](const chunk& line) {
    for (const charItem* c = line.firstChar; c; c = c->next) {
      if (!c->selected || c->ch == kCr) continue;
      text.push_back(c->ch);
      if (c->low) text.push_back(c->low);
    }
  });
  return text;
}

}  // namespace zerrin
