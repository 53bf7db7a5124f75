/*
 * Decides whether the caret is drawn and, when it is, the two-pixel-wide bar it covers, taken from
 * the caret character or else from its block.
 */
#include "view/core/caret.h"

namespace zerrin {

bool CaretVisible(const CaretState& s) {
  if (!s.currentBlock || !s.shownRoot || s.coveringPanelOpen) return false;
  const chunk* root = s.currentBlock;
  while (root->parent) root = root->parent;
  return root == s.shownRoot && s.currentBlock->y >= s.topBarBottom;
}

std::optional<IntRect> CaretBar(const CaretState& s) {
  if (!CaretVisible(s)) return std::nullopt;
  if (const charItem* c = s.currentChar) {
    const int left = static_cast<int>(c->left);
    return IntRect{left, static_cast<int>(c->top), left + 2, static_cast<int>(c->bottom)};
  }
  const chunk& b = *s.currentBlock;
  return IntRect{b.x, b.y, b.x + 2, b.y + b.size};
}

}  // namespace zerrin
