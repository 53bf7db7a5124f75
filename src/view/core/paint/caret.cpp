/*
 * Decides whether the caret shows and where its bar lies. Both functions climb parent links from
 * the current block to its root to compare it with the tree on screen; CaretBar checks visibility
 * first, so a hidden caret gives no rectangle.
 */
#include "view/core/paint/caret.h"

namespace zerrin {

bool CaretVisible(const CaretState& s) {
  if (!s.currentBlock || !s.shownRoot || s.coveringPanelOpen) return false;
  const chunk* root = s.currentBlock;
  while (root->parent) root = root->parent;
  // A block in another tree, or whose top lies above the top bar's bottom, hides the caret.
  return root == s.shownRoot && s.currentBlock->y >= s.topBarBottom;
}

std::optional<IntRect> CaretBar(const CaretState& s) {
  if (!CaretVisible(s)) return std::nullopt;
  const chunk* root = s.currentBlock;
  while (root->parent) root = root->parent;
  const bool vertical = root->vertical != 0;
  if (const charItem* c = s.currentChar) {
    // Character coordinates are doubles and are cut toward zero here.
    const int left = static_cast<int>(c->left);
    const int top = static_cast<int>(c->top);
    // Columns: a bar across the column above the character; rows: a bar before it.
    if (vertical) return IntRect{left, top, left + c->size, top + 3};
    return IntRect{left, top, left + 2, top + c->size};
  }
  // With no current character, the bar stands at the block's own corner and size.
  const chunk& b = *s.currentBlock;
  if (vertical) return IntRect{b.x, b.y, b.x + b.size, b.y + 3};
  return IntRect{b.x, b.y, b.x + 2, b.y + b.size};
}

}  // namespace zerrin
