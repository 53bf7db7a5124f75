/*
 * Makes the page's one-step chapter edits. Each one walks the chunk tree with ForEachBlock, a
 * depth-first walk that passes only character-holding blocks to its callback and recurses into
 * every other child. Annotation and selection read or write per-character flags. Inserting
 * commentary adds a container with two code lines, moves the caret into it and places the tree
 * again. The functions that change content set chapter.modified; the selection helpers leave it
 * alone.
 */
#include "view/core/page/page_edits.h"

#include "document/chunk_ops.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {
namespace {

// Calls f(block) for every character block under `node`, in reading order.
template <class F>
void ForEachBlock(chunk& node, F&& f) {
  for (chunk* c = node.first; c; c = NextChild(*c)) {
    if (HoldsCharacters(*c)) {
      f(*c);
    } else {
      ForEachBlock(*c, f);
    }
  }
}

}  // namespace

bool ApplyAnnotation(Chapter& chapter, int style) {
  if (!chapter.currentBlock || !chapter.root) return false;
  bool anySelected = false;
  ForEachBlock(*chapter.root, [&](chunk& block) {
    for (charItem* c = block.firstChar; c; c = c->next) {
      if (!c->selected) continue;
      anySelected = true;
      // Every selected character gets the same style, and its T-mark is reset to 0 whatever it
      // was.
      c->fMark = static_cast<std::int16_t>(style);
      c->tMark = 0;
    }
  });
  if (!anySelected) {
    // The line style goes to the current block's parent, or to the block itself when it has no
    // parent.
    chunk* paragraph = chapter.currentBlock->parent ? chapter.currentBlock->parent : chapter.currentBlock;
    paragraph->line = static_cast<std::int16_t>(style);
  }
  chapter.modified = true;
  return true;
}

void InsertCommentary(Chapter& chapter, const PageGeometry& geometry) {
  if (!chapter.root) return;
  chunk* root = chapter.root.get();
  // The paragraph holding the caret: the current block's ancestor just below the root.
  chunk* after = chapter.currentBlock;
  while (after && after->parent && after->parent != root) after = after->parent;
  // If the climb never reaches this root (no current block, or one in another tree), the new
  // paragraph goes after the root's last child instead.
  if (!after || after->parent != root) {
    after = root->first;
    while (after && after->next) after = after->next;
  }
  chunk* paragraph = AddChild(kContainer, 2, root, after);
  chunk* first = nullptr;
  // On the first pass `first` is null, so the second line is added with the first line as its
  // position argument.
  for (int i = 0; i < 2; ++i) {
    chunk* line = AddChild(kCharBlock, 3, paragraph, first);
    line->code = 1;
    line->size = geometry.codeSize;
    FillBlock(*line, u"", true);
    if (!first) first = line;
  }
  chapter.currentBlock = first;
  chapter.currentChar = first->firstChar;
  chapter.modified = true;
  // The new lines need positions before they can be drawn or hit-tested.
  PlaceTree(*root, geometry);
}

bool SelectTree(chunk* block) {
  if (!block) return false;
  ForEachBlock(RootOf(*block), [](chunk& b) {
    for (charItem* c = b.firstChar; c; c = c->next) c->selected = 1;
  });
  return true;
}

void ClearSelection(chunk& root) {
  ForEachBlock(root, [](chunk& b) {
    for (charItem* c = b.firstChar; c; c = c->next) c->selected = 0;
  });
}

bool HasSelection(const chunk& root) {
  bool any = false;
  ForEachBlock(const_cast<chunk&>(root), [&](chunk& b) {
    // The inner loop stops once a selected character is found, but ForEachBlock still visits every
    // remaining block.
    for (const charItem* c = b.firstChar; c && !any; c = c->next) any = c->selected != 0;
  });
  return any;
}

bool SetParagraphFace(Chapter& chapter, std::u16string_view face) {
  if (!chapter.currentBlock) return false;
  chunk* paragraph = chapter.currentBlock->parent ? chapter.currentBlock->parent : chapter.currentBlock;
  SetBlockFont(*paragraph, face);
  // The face is set on the paragraph and again on each character block under it.
  ForEachBlock(*paragraph, [&](chunk& b) { SetBlockFont(b, face); });
  chapter.modified = true;
  return true;
}

}  // namespace zerrin
