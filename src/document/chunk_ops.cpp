/*
 * Builds and edits the chunk tree. CreateNode is the one place that allocates a node and wires its
 * four sibling links and the parent's `first`; AddChild, CreateFreeNode, CreateSeparator and
 * CreateRoot fill in a NodeSpec for it. Characters follow the same pattern: CreateCharacter
 * computes a cell from a neighbour and LinkCharacter wires it in. Deletion relies on chunk's
 * destructor freeing whole subtrees, so nodes are unlinked and then deleted. Walks over children
 * use NextChild, which prefers `down` over `next`.
 */
#include "document/chunk_ops.h"

namespace zerrin {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Removes `node` from its next/prev chain and from its parent's `first`.
void Unlink(chunk* node) {
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  // Only a node without `prev` can be the parent's first; `first` then moves on to `next`, or to
  // null.
  if (node->prev == nullptr && node->parent != nullptr && node->parent->first == node) {
    node->parent->first = node->next;
  }
  node->prev = node->next = nullptr;
}

}  // namespace

ChunkPtr CreateRoot(const PageGeometry& g) {
  NodeSpec shape;
  shape.type = kContainer;
  shape.level = 1;
  shape.size = g.textSize;
  shape.y = g.topMargin;
  // `x` and `width` are 16-bit fields, so a margin or page width above 32767 is truncated.
  shape.x = static_cast<std::int16_t>(g.leftMargin);
  shape.width = static_cast<std::int16_t>(g.pageWidth);
  shape.height = g.textSize;
  return ChunkPtr(CreateNode(shape));
}

chunk* CreateNode(const NodeSpec& s) {
  auto owned = std::make_unique<chunk>();
  chunk* n = owned.get();
  n->type = s.type;
  n->level = s.level;
  n->size = s.size;
  n->y = s.y;
  n->x = s.x;
  n->width = s.width;
  n->height = s.height;
  // Example: x 40 and width 600 give right 640. `right` is narrowed to 16 bits as well, while
  // `bottom` stays 32-bit.
  n->right = static_cast<std::int16_t>(s.x + s.width);
  n->bottom = s.y + s.height;
  n->next = s.next;
  n->prev = s.prev;
  n->up = s.up;
  n->down = s.down;
  n->parent = s.parent;
  n->first = s.first;
  n->firstChar = s.firstChar;
  // Each given neighbour is pointed back at the new node, overwriting its old link. Because the
  // node's own links already point past it, inserting between two adjacent nodes keeps the chain
  // whole.
  if (s.prev) s.prev->next = n;
  if (s.up) s.up->down = n;
  if (s.next) s.next->prev = n;
  if (s.down) s.down->up = n;
  if (s.prev) {
    // The code mark is inherited only when both main-direction neighbours are code. The new node
    // then takes code, size and face from the one before, overriding `s.size`.
    if (s.next && s.prev->code != 0 && s.next->code != 0) {
      n->code = s.prev->code;
      n->size = s.prev->size;
      n->fontName = s.prev->fontName;
    }
  } else if (s.up == nullptr && s.parent != nullptr) {
    s.parent->first = n;
  }
  // From here the node is owned by its tree (or, unlinked, by the caller).
  return owned.release();
}

chunk* AddChild(std::int16_t type, std::int16_t level, chunk* parent, chunk* after) {
  NodeSpec shape;
  shape.type = type;
  shape.level = level;
  shape.parent = parent;
  shape.prev = after;
  // Inserted, not appended: what followed `after` (or was first) follows the new node.
  shape.next = after ? after->next : (parent ? parent->first : nullptr);
  return CreateNode(shape);
}

chunk* CreateFreeNode(std::int16_t type, std::int16_t level, chunk* before, chunk* after) {
  NodeSpec shape;
  shape.type = type;
  shape.level = level;
  shape.prev = before;
  shape.next = after;
  // `before` supplies a position (size, x, and y = its bottom), but `right` and `bottom` are
  // zeroed afterwards.
  if (before) {
    shape.parent = before->parent;
    shape.size = before->size;
    shape.x = before->x;
    shape.y = before->bottom;
  } else if (after) {
    shape.parent = after->parent;
  }
  chunk* n = CreateNode(shape);
  // Zero geometry, whatever the position.
  n->right = 0;
  n->bottom = 0;
  return n;
}

chunk* CreateSeparator(chunk* parent, chunk* before, chunk* after, bool mainDirection) {
  NodeSpec shape;
  shape.type = kSeparator;
  // A separator sits one level below its parent. Without a parent it has level 1 and size 0.
  shape.level = static_cast<std::int16_t>(parent ? parent->level + 1 : 1);
  shape.size = parent ? parent->size : 0;
  shape.parent = parent;
  // Either way, when `before` is null CreateNode makes the separator the parent's first child.
  if (mainDirection) {
    shape.prev = before;
    shape.next = after;
  } else {
    shape.up = before;
    shape.down = after;
  }
  return CreateNode(shape);
}

// When `old` was the parent's first child (no prev and no up), `first` moves to `replacement`.
// `replacement` keeps its own `first` and `firstChar`. `old`'s children and characters are freed
// with it, so any that must survive have to be moved out first.
void ReplaceNode(chunk* old, chunk* replacement) {
  replacement->next = old->next;
  replacement->prev = old->prev;
  replacement->up = old->up;
  replacement->down = old->down;
  replacement->parent = old->parent;
  if (old->next) old->next->prev = replacement;
  if (old->prev) old->prev->next = replacement;
  if (old->up) old->up->down = replacement;
  if (old->down) old->down->up = replacement;
  if (old->prev == nullptr && old->up == nullptr && old->parent) old->parent->first = replacement;
  old->next = old->prev = old->up = old->down = old->parent = nullptr;
  delete old;
}

// A null node is ignored.
void DeleteNode(chunk* node) {
  if (node == nullptr) return;
  Unlink(node);
  delete node;
}

// The list is detached from the block first, then freed item by item without any neighbour
// bookkeeping.
void ClearBlock(chunk& block) {
  charItem* item = block.firstChar;
  block.firstChar = nullptr;
  while (item) {
    charItem* following = item->next;
    delete item;
    item = following;
  }
}

// The cell follows `after` on the same row. Otherwise, with only `before` and a block that has a
// parent, it sits one cell left of `before`. Otherwise it sits at the block's origin. Example:
// `after.right` 120 and block size 24 give left 120, right 144.
charItem* CreateCharacter(std::u16string_view text, charItem* after, charItem* before, chunk& block) {
  auto owned = std::make_unique<charItem>();
  charItem* c = owned.get();
  if (!text.empty()) {
    c->ch = text[0];
    // The second unit is taken without checking that it is a low surrogate; FillBlock checks
    // before passing two units. An empty `text` leaves `ch` at 0.
    if (IsHighSurrogate(text[0]) && text.size() > 1) c->low = text[1];
  }
  c->size = block.size;
  if (after) {
    c->left = after->right;
    c->top = after->top;
  } else if (before && block.parent) {
    c->left = before->left - before->size;
    c->top = before->top;
  } else {
    c->left = block.x;
    c->top = block.y;
  }
  c->right = c->left + c->size;
  c->bottom = c->top + c->size;
  LinkCharacter(owned.release(), after, before, block);
  return c;
}

void LinkCharacter(charItem* item, charItem* after, charItem* before, chunk& block) {
  item->owner = &block;
  item->prev = after;
  item->next = before;
  // Neighbours are updated only on the sides given. Without `after`, the item becomes `firstChar`
  // whatever was first before.
  if (after) {
    after->next = item;
  } else {
    block.firstChar = item;
  }
  if (before) before->prev = item;
}

void DeleteCharacter(charItem* item) {
  if (item == nullptr) return;
  // The block's `firstChar` advances only when the item has no `prev` and is that first character.
  if (item->prev) {
    item->prev->next = item->next;
  } else if (item->owner && item->owner->firstChar == item) {
    item->owner->firstChar = item->next;
  }
  if (item->next) item->next->prev = item->prev;
  delete item;
}

charItem* LastCharacter(const chunk& block) {
  charItem* c = block.firstChar;
  while (c && c->next) c = c->next;
  return c;
}

// Example: "ab" with `appendCr` gives a, b, \r. "a\rb" gives a, \r, b with nothing appended,
// because a carriage return anywhere in `text` suppresses the extra one.
bool FillBlock(chunk& block, std::u16string_view text, bool appendCr) {
  if (block.firstChar != nullptr) return false;
  charItem* last = nullptr;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t n = 1;
    // An unpaired surrogate becomes an item on its own.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) n = 2;
    last = CreateCharacter(text.substr(i, n), last, nullptr, block);
    i += n - 1;
  }
  if (appendCr && text.find(u'\r') == std::u16string_view::npos) CreateCharacter(u"\r", last, nullptr, block);
  return true;
}

void AddEmptyParagraph(chunk& root) {
  // AddChild with no `after` inserts each node as its parent's first child, ahead of any existing
  // children.
  chunk* paragraph = AddChild(kContainer, 2, &root, nullptr);
  // AddChild sets no geometry, so the sizes are copied from the root afterwards.
  paragraph->size = root.size;
  chunk* block = AddChild(kCharBlock, 3, paragraph, nullptr);
  block->size = root.size;
  FillBlock(*block, u"", true);
}

void SetBlockFont(chunk& block, std::u16string_view name) {
  if (name.empty() || name == u"默认") {
    block.fontName.clear();
  } else {
    block.fontName.assign(name);
  }
}

chunk* FindFirstBlock(chunk* node) {
  while (node && (node->type == kContainer || node->type == kGroupNode)) node = node->first;
  return node;
}

ChildCount CountChildren(const chunk& container) {
  ChildCount result;
  for (const chunk* c = container.first; c; c = NextChild(*c)) {
    ++result.count;
    // `lastStepNext` is overwritten at every step, so only the final step decides. Example: a
    // -down-> b -next-> c gives count 3 and true.
    if (NextChild(*c)) result.lastStepNext = c->down == nullptr;
  }
  return result;
}

}  // namespace zerrin
