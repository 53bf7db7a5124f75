#pragma once
// Where the caret is drawn and when it is shown: only while the current block belongs to the
// tree on screen, lies below the top bar, and no covering panel is open.

#include <optional>

#include "document/chunk.h"
#include "platform/canvas.h"

namespace zerrin {

struct CaretState {
  const chunk* currentBlock = nullptr;
  const charItem* currentChar = nullptr;
  const chunk* shownRoot = nullptr;  // the tree on screen
  int topBarBottom = 0;
  bool coveringPanelOpen = false;
};

bool CaretVisible(const CaretState& state);

// The caret's bar at the current character's cell (at the block's start when there is none):
// in rows two pixels wide and the character's size high at its left edge, in columns as wide as
// the character and three pixels high at its top; none when the caret is hidden.
std::optional<IntRect> CaretBar(const CaretState& state);

}  // namespace zerrin
