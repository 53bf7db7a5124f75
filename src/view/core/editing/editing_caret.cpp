/*
 * Moves the chapter's caret for the arrow keys. StepOfArrow turns a key into a step for the tree's
 * orientation. MoveCaret flattens the tree into its non-empty character blocks in reading order
 * and finds the caret's block among them. It then steps either within the block's character list
 * or to a neighbouring block.
 */
#include "view/core/editing/editing_caret.h"

#include <cmath>
#include <vector>

#include "document/chunk_ops.h"
#include "view/core/layout/click_placement.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {
namespace {

// The character blocks of the tree in reading order.
void CollectLines(chunk& node, std::vector<chunk*>& lines) {
  // Descends into every node that holds no characters; character blocks without characters are
  // left out, so the caret never steps onto an empty block.
  for (chunk* c = node.first; c; c = NextChild(*c)) {
    if (HoldsCharacters(*c)) {
      if (c->firstChar) lines.push_back(c);
    } else {
      CollectLines(*c, lines);
    }
  }
}

}  // namespace

std::optional<CaretStep> StepOfArrow(PageKey key, bool vertical) {
  switch (key) {
    // Turned by a quarter in columns (right to left): left acts as down, up as left, right as
    // up, down as right.
    case PageKey::Left: return vertical ? CaretStep::LineAfter : CaretStep::Back;
    case PageKey::Up: return vertical ? CaretStep::Back : CaretStep::LineBefore;
    case PageKey::Right: return vertical ? CaretStep::LineBefore : CaretStep::Forward;
    case PageKey::Down: return vertical ? CaretStep::Forward : CaretStep::LineAfter;
    default: return std::nullopt;
  }
}

bool MoveCaret(Chapter& chapter, CaretStep step, const PageGeometry& geometry) {
  chunk* block = chapter.currentBlock;
  charItem* item = chapter.currentChar;
  if (!chapter.root || !block || !block->firstChar) return false;
  std::vector<chunk*> lines;
  CollectLines(*chapter.root, lines);
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != block) ++at;
  if (at == lines.size()) return false;
  // A null caret character is treated as the block's last character.
  if (!item) item = LastCharacter(*block);

  switch (step) {
    case CaretStep::Forward:
      if (item->next) {
        chapter.currentChar = item->next;
        return true;
      }
      // Past a block's last character the caret goes to the next block's first character, crossing
      // the line break.
      if (at + 1 >= lines.size()) return false;
      chapter.currentBlock = lines[at + 1];
      chapter.currentChar = lines[at + 1]->firstChar;
      return true;
    case CaretStep::Back:
      if (item->prev) {
        chapter.currentChar = item->prev;
        return true;
      }
      if (at == 0) return false;
      chapter.currentBlock = lines[at - 1];
      chapter.currentChar = LastCharacter(*lines[at - 1]);
      return true;
    case CaretStep::LineBefore:
    case CaretStep::LineAfter: {
      const bool after = step == CaretStep::LineAfter;
      if (after ? at + 1 >= lines.size() : at == 0) return false;
      chunk* line = lines[after ? at + 1 : at - 1];
      // The character of that line nearest the caret's place across the lines.
      const bool vertical = chapter.root->vertical != 0;
      // The probe point on the neighbouring line: in columns, the middle of that column at the
      // caret's top + 1; in rows, the caret's left + 6 at that line's top + 1. E.g. a caret at
      // left 100 with the next line at y 220 probes (106, 221).
      const Point here = vertical ? Point{line->x + line->width / 2, static_cast<int>(item->top) + 1}
                                  : Point{static_cast<int>(item->left) + 6, line->y + 1};
      charItem* target = CharacterAt(*line, here, geometry);
      chapter.currentBlock = line;
      // When no character lies under the probe, the caret takes that line's last character.
      chapter.currentChar = target ? target : LastCharacter(*line);
      return true;
    }
  }
  return false;
}

}  // namespace zerrin
