#include "view/core/layout/reflow.h"

#include <cstdlib>

#include "document/chunk_ops.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/typeset_row.h"

namespace zerrin {
namespace {

// Moves the characters of one block, as its stored text carries them, to the end of the list
// head..tail and frees the rest: the run that reaches the end of the block (the trailing
// characters with the last character's marks) loses its control characters, the closing
// carriage return among them. The block is left empty.
void TakeBlockText(chunk& block, charItem*& head, charItem*& tail) {
  charItem* c = block.firstChar;
  if (!c) return;
  block.firstChar = nullptr;
  charItem* runStart = nullptr;  // first moved character of the block's trailing run
  while (c) {
    charItem* next = c->next;
    c->next = nullptr;
    c->owner = nullptr;
    c->prev = tail;
    if (tail) {
      tail->next = c;
    } else {
      head = c;
    }
    if (!runStart || runStart->fMark != c->fMark || runStart->tMark != c->tMark) runStart = c;
    tail = c;
    c = next;
  }
  // Only now is the final run known: drop its control characters.
  for (charItem* r = runStart; r;) {
    charItem* next = r->next;
    if (r->ch < 32) {
      if (r->prev) {
        r->prev->next = r->next;
      } else {
        head = r->next;
      }
      if (r->next) {
        r->next->prev = r->prev;
      } else {
        tail = r->prev;
      }
      delete r;
    }
    r = next;
  }
}

}  // namespace

Caret ReflowParagraph(chunk& paragraph, const PageGeometry& settings) {
  // Lines are measured from the paragraph's position.
  PlaceFromParent(paragraph, settings);
  charItem* head = nullptr;
  charItem* tail = nullptr;
  for (chunk* b = paragraph.first; b; b = NextChild(*b)) {
    if (HoldsCharacters(*b)) TakeBlockText(*b, head, tail);
  }
  while (paragraph.first) DeleteNode(paragraph.first);

  NodeSpec shape;
  shape.type = kCharBlock;
  shape.level = static_cast<std::int16_t>(paragraph.level + 1);
  shape.size = paragraph.size;
  shape.x = paragraph.x;
  shape.y = paragraph.y;
  shape.parent = &paragraph;
  chunk* block = CreateNode(shape);
  block->code = paragraph.code;
  FillBlock(*block, u"", true);

  LineFiller filler(Caret{block, block->firstChar}, settings);
  for (charItem* c = head; c;) {
    charItem* next = c->next;
    filler.Append(c);
    c = next;
  }
  // A last line of one character goes back onto the line before when that line can take it.
  Caret caret = filler.caret();
  if (chunk* line = PullBackLoneCharacter(*caret.block, settings)) caret = Caret{line, LastCharacter(*line)};
  return caret;
}

bool NeedsRelayoutAfterLoad(const chunk& root, const PageGeometry& settings, bool indentDiffers) {
  return indentDiffers || std::abs(root.width - settings.lineLength) > 100;
}

Caret RelayoutChapter(chunk& root, const PageGeometry& settings) {
  for (chunk* paragraph = root.first; paragraph; paragraph = NextChild(*paragraph)) {
    if (paragraph->first && paragraph->first->code) paragraph->code = 1;
  }
  for (chunk* paragraph = root.first; paragraph; paragraph = NextChild(*paragraph)) {
    if (!paragraph->code && paragraph->type == kContainer) ReflowParagraph(*paragraph, settings);
  }
  PlaceTree(root, settings);
  chunk* first = FindFirstBlock(&root);
  return Caret{first, first ? first->firstChar : nullptr};
}

}  // namespace zerrin
