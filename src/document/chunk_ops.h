#pragma once
// The operations that create, relink and delete chunk nodes and characters. The page view owns
// the trees and calls these; layout (positions) is not computed here.

#include <cstdint>
#include <string_view>

#include "document/chunk.h"
#include "document/page_geometry.h"

namespace zerrin {

// A container of level 1 with size = default text size, at the margins, page-wide, no links.
// The caller replaces (and so deletes) the previous chapter root by assigning the result.
ChunkPtr CreateRoot(const PageGeometry& geometry);

// Values of a new node; links that are null stay unset.
struct NodeSpec {
  std::int16_t type = kContainer;
  std::int16_t level = 1;
  std::int32_t size = 0;
  std::int32_t y = 0;
  std::int16_t x = 0;
  std::int16_t width = 0;
  std::int32_t height = 0;
  chunk* next = nullptr;
  chunk* prev = nullptr;
  chunk* up = nullptr;
  chunk* down = nullptr;
  chunk* parent = nullptr;
  chunk* first = nullptr;
  charItem* firstChar = nullptr;
};

// Creates a node with exactly these values and links it: prev.next, up.down, next.prev and
// down.up all point to it. Between two code blocks it becomes a code block with the size and a
// copy of the face of the one before it. Without prev and up it becomes parent's first child.
// The node belongs to its parent once linked; with no parent it belongs to the caller.
chunk* CreateNode(const NodeSpec& shape);

// A node of `type` and `level` linked under `parent` right after `after` (null: as the first
// child), before whatever followed there, with no geometry; CreateNode's linking rules apply.
chunk* AddChild(std::int16_t type, std::int16_t level, chunk* parent, chunk* after);

// A node of zero geometry linked between `before` and `after` (either may be null). It takes
// the parent (else `after`'s parent), size and x of `before`, and `before`'s bottom as its y.
chunk* CreateFreeNode(std::int16_t type, std::int16_t level, chunk* before, chunk* after);

// A separator (kind 19) of level parent + 1 and the parent's size, linked by next/prev when
// `mainDirection`, else by down/up; without predecessor it becomes the parent's first child.
chunk* CreateSeparator(chunk* parent, chunk* before, chunk* after, bool mainDirection);

// `replacement` takes over the four sibling links and the parent of `old`, then `old` is deleted
// together with everything it still owns. `replacement` must not be linked anywhere yet.
void ReplaceNode(chunk* old, chunk* replacement);

// Deletes `node` with its children or characters and unlinks it from its next/prev neighbours
// (its next becomes the parent's first when it was the first). Up/down neighbours are not
// relinked: delete such nodes only together with their container. Roots: use ChunkPtr.
void DeleteNode(chunk* node);

// Frees every character of a block; `firstChar` becomes null.
void ClearBlock(chunk& block);

// A character for the first code unit of `text` (with the second as `low` when the first is a
// high surrogate), linked between `after` and `before` (either may be null) in `block`.
charItem* CreateCharacter(std::u16string_view text, charItem* after, charItem* before, chunk& block);

// Links `item` (not in any list yet) between `after` and `before` (either may be null) in
// `block`; without `after` it becomes the block's first character. The block owns it from then.
void LinkCharacter(charItem* item, charItem* after, charItem* before, chunk& block);

// Unlinks one character from its block and frees it.
void DeleteCharacter(charItem* item);

// Fills a block that has no characters yet with one item per character of `text` (a high
// surrogate and the low surrogate after it form one item); with `appendCr`, and when `text` is
// empty or holds no carriage return, a carriage-return item ends the block. False (and no
// change) when the block already has characters.
bool FillBlock(chunk& block, std::u16string_view text, bool appendCr);

// Appends to `root` a paragraph of one empty line (its carriage return only), in the root's
// text size: what an empty chapter or text layer shows.
void AddEmptyParagraph(chunk& root);

// Null, empty or "默认" clear the block's face; any other name is copied.
void SetBlockFont(chunk& block, std::u16string_view name);

// The last character of a block (null when empty).
charItem* LastCharacter(const chunk& block);

// Whether `block` is a line of program source (the block or its paragraph is marked code).
inline bool IsCodeLine(const chunk& block) { return block.code != 0 || (block.parent && block.parent->code != 0); }

// Next child in a walk over a container: `down` when set, else `next`.
inline chunk* NextChild(const chunk& child) { return child.down ? child.down : child.next; }

// From `node`, descends along `first` through containers (kinds 18 and 20) to the first node
// that is not one; null when a container is empty.
chunk* FindFirstBlock(chunk* node);

// Number of children of a container, and whether the last step of the walk went along `next`
// (false when it went along `down`, or when there was no step).
struct ChildCount {
  int count = 0;
  bool lastStepNext = false;
};
ChildCount CountChildren(const chunk& container);

}  // namespace zerrin
