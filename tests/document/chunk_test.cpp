/*
 * Tests the chunk-tree operations on small trees built under a fresh root: creating a root from
 * page geometry, adding and deleting children, inserting nodes between siblings, filling blocks
 * with character items, placing characters, block font names, separators, replacing and counting
 * children, and free nodes. Each test builds its nodes with AddChild or the Create functions and
 * then checks the links (first, next, prev, parent, firstChar) and the fields copied from
 * neighbours or geometry directly.
 */
#include "document/chunk_ops.h"

#include <gtest/gtest.h>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// A fresh chapter root for a test to build under.
struct Tree {
  // Built from a default PageGeometry; tests hang their nodes under root.get().
  ChunkPtr root = CreateRoot(PageGeometry{});
};

// Joins each item's ch and, when nonzero, its low half, so a surrogate pair kept in one item reads
// back as two code units; carriage returns are kept as they are.
std::u16string Text(const chunk& block) {
  std::u16string out;
  for (const charItem* c = block.firstChar; c; c = c->next) {
    out += c->ch;
    if (c->low) out += c->low;
  }
  return out;
}

// With textSize 28 the root's height is 28 and its bottom is y plus height, 130 + 28 = 158; its
// right is x plus width, 20 + 1000 = 1020.
TEST(Chunk, InitialFieldsAndRoot) {
  PageGeometry g;
  g.textSize = 28;
  ChunkPtr root = CreateRoot(g);
  EXPECT_EQ(root->type, kContainer);
  EXPECT_EQ(root->level, 1);
  EXPECT_EQ(root->size, 28);
  EXPECT_EQ(root->x, 20);
  EXPECT_EQ(root->y, 130);
  EXPECT_EQ(root->width, 1000);
  EXPECT_EQ(root->height, 28);
  EXPECT_EQ(root->right, 1020);
  EXPECT_EQ(root->bottom, 158);
  EXPECT_EQ(root->index, -1);
  EXPECT_EQ(root->pl, -1);
  EXPECT_EQ(root->flashMode, 1);
  EXPECT_EQ(root->reserved3, 9);
  EXPECT_EQ(root->mainB, 255);
  EXPECT_EQ(root->parent, nullptr);
  ButtonChunk button;
  EXPECT_EQ(button.type, kCharBlock);
  EXPECT_EQ(button.level, 3);
  EXPECT_EQ(button.line, 1);
  EXPECT_EQ(button.boxWidth, 50);
  // The constructor argument sets both size and width, 16 here.
  StrollButtonChunk thumb(16);
  EXPECT_EQ(thumb.size, 16);
  EXPECT_EQ(thumb.width, 16);
  EXPECT_EQ(thumb.line, 0);
}

// A node created between two siblings that are both code takes code, size and font from the one
// before it and is linked between the two.
TEST(Chunk, NodeBetweenTwoCodeBlocksBecomesCode) {
  Tree t;
  chunk* a = AddChild(kCharBlock, 2, t.root.get(), nullptr);
  chunk* b = AddChild(kCharBlock, 2, t.root.get(), a);
  a->code = b->code = 1;
  a->size = 22;
  SetBlockFont(*a, u"Monaco");
  NodeSpec s;
  s.type = kCharBlock;
  s.level = 2;
  s.parent = t.root.get();
  s.prev = a;
  s.next = b;
  chunk* between = CreateNode(s);
  EXPECT_EQ(between->code, 1);
  EXPECT_EQ(between->size, 22);
  EXPECT_EQ(between->fontName, u"Monaco");
  EXPECT_EQ(a->next, between);
  EXPECT_EQ(b->prev, between);
  // The new node sits between a code block and a plain one, so it gets neither the code flag nor
  // the font.
  b->code = 0;  // after a code block and before a plain one: stays plain
  s.prev = between;
  chunk* plain = CreateNode(s);
  EXPECT_EQ(plain->code, 0);
  EXPECT_TRUE(plain->fontName.empty());
}

// Deleting the first child moves the parent's first to the next sibling and clears that sibling's
// prev; deleting the only child leaves first null.
TEST(Chunk, DeletingFirstAndOnlyChildren) {
  Tree t;
  chunk* a = AddChild(kContainer, 2, t.root.get(), nullptr);
  chunk* b = AddChild(kContainer, 2, t.root.get(), a);
  EXPECT_EQ(t.root->first, a);
  FillBlock(*AddChild(kCharBlock, 3, a, nullptr), u"abc", true);
  DeleteNode(a);
  EXPECT_EQ(t.root->first, b);
  EXPECT_EQ(b->prev, nullptr);
  DeleteNode(b);
  EXPECT_EQ(t.root->first, nullptr);
}

// FillBlock refuses a block that already has characters; an empty text still gives one
// carriage-return item.
TEST(Chunk, FillBlock) {
  Tree t;
  chunk* block = AddChild(kCharBlock, 3, t.root.get(), nullptr);
  block->size = 30;
  ASSERT_TRUE(FillBlock(*block, u"", true));
  EXPECT_EQ(Text(*block), u"\r");
  EXPECT_FALSE(FillBlock(*block, u"x", true));  // already filled
  ClearBlock(*block);
  EXPECT_EQ(block->firstChar, nullptr);
  // The input is 'a', the pair D840 DC00 (U+20000), a lone DC01, 'b' and CR: the pair becomes one
  // item with ch and low, the lone low surrogate its own item, and the final CR means no CR is
  // added, giving five items.
  FillBlock(*block, std::u16string(u"a") + u"\U00020000" + char16_t(0xDC01) + u"b\r", true);
  int items = 0;
  for (const charItem* c = block->firstChar; c; c = c->next) {
    ++items;
    EXPECT_EQ(c->owner, block);
    EXPECT_EQ(c->size, 30);
    if (c->next) {
      EXPECT_EQ(c->next->prev, c);
    }
  }
  EXPECT_EQ(items, 5);  // a, the pair, the lone low surrogate, b, CR (none appended)
  EXPECT_EQ(block->firstChar->next->ch, 0xD840);
  EXPECT_EQ(block->firstChar->next->low, 0xDC00);
  EXPECT_EQ(block->firstChar->next->next->ch, 0xDC01);
}

TEST(Chunk, CreateCharacterPlacement) {
  Tree t;
  chunk* block = AddChild(kCharBlock, 3, t.root.get(), nullptr);
  block->size = 20;
  block->x = 100;
  block->y = 50;
  // The first character starts at the block's x and y and is as wide as the block's size, so 100
  // to 120; the next starts at the previous one's right.
  charItem* a = CreateCharacter(u"a", nullptr, nullptr, *block);
  EXPECT_EQ(a->left, 100);
  EXPECT_EQ(a->top, 50);
  EXPECT_EQ(a->right, 120);
  charItem* b = CreateCharacter(u"b", a, nullptr, *block);
  EXPECT_EQ(b->left, 120);
  // Placed one size before a: 100 - 20 = 80.
  charItem* front = CreateCharacter(u"f", nullptr, a, *block);
  EXPECT_EQ(front->left, 80);  // before an item in a block with a parent
  EXPECT_EQ(block->firstChar, front);
  EXPECT_EQ(a->prev, front);
  // Deleting the first item makes the next one first and clears its prev.
  DeleteCharacter(front);
  EXPECT_EQ(block->firstChar, a);
  EXPECT_EQ(a->prev, nullptr);
}

TEST(Chunk, FontNames) {
  chunk block;
  // A real name is stored, but "默认" and the empty string both clear it.
  SetBlockFont(block, u"楷体");
  EXPECT_EQ(block.fontName, u"楷体");
  SetBlockFont(block, u"默认");
  EXPECT_TRUE(block.fontName.empty());
  SetBlockFont(block, u"Monaco");
  SetBlockFont(block, u"");
  EXPECT_TRUE(block.fontName.empty());
}

TEST(Chunk, ReplaceSeparatorsAndCounting) {
  Tree t;
  chunk* a = AddChild(kContainer, 2, t.root.get(), nullptr);
  chunk* b = AddChild(kContainer, 2, t.root.get(), a);
  // Children of the root are chained by next, so the count's last step is reported as a next step.
  EXPECT_EQ(CountChildren(*t.root).count, 2);
  EXPECT_TRUE(CountChildren(*t.root).lastStepNext);
  // Inserted between a and b at level 2 (one below the root's 1) with the root's size.
  chunk* sep = CreateSeparator(t.root.get(), a, b, true);
  EXPECT_EQ(sep->type, kSeparator);
  EXPECT_EQ(sep->level, 2);
  EXPECT_EQ(sep->size, t.root->size);
  EXPECT_EQ(a->next, sep);
  EXPECT_EQ(CountChildren(*t.root).count, 3);
  auto replacement = std::make_unique<chunk>();
  chunk* r = replacement.release();
  // r takes a's place in the chain: root's first, sep's prev.
  ReplaceNode(a, r);  // the first child: the parent's first follows
  EXPECT_EQ(t.root->first, r);
  EXPECT_EQ(r->next, sep);
  EXPECT_EQ(sep->prev, r);

  chunk* column = AddChild(kContainer, 2, nullptr, nullptr);  // children chained by down/up
  ChunkPtr owner(column);
  // Separators made with false under a parentless container; the count of 2 is reached with a last
  // step that is not next.
  CreateSeparator(column, nullptr, nullptr, false);
  CreateSeparator(column, column->first, nullptr, false);
  const ChildCount n = CountChildren(*column);
  EXPECT_EQ(n.count, 2);
  EXPECT_FALSE(n.lastStepNext);
  // A container with no children counts 0.
  EXPECT_EQ(CountChildren(*b).count, 0);
}

// FindFirstBlock goes down from the root through p to its first block.
TEST(Chunk, FirstBlockAndFreeNodes) {
  Tree t;
  chunk* p = AddChild(kContainer, 2, t.root.get(), nullptr);
  chunk* block = AddChild(kCharBlock, 3, p, nullptr);
  EXPECT_EQ(FindFirstBlock(t.root.get()), block);
  block->bottom = 77;
  block->size = 12;
  block->x = 5;
  // A free node after block gets block's parent, starts at block's bottom (77), copies size and x,
  // has width 0, and becomes block->next; made before block with no prev it becomes p's first
  // child.
  chunk* free = CreateFreeNode(kCharBlock, 3, block, nullptr);
  EXPECT_EQ(free->parent, p);
  EXPECT_EQ(free->y, 77);
  EXPECT_EQ(free->size, 12);
  EXPECT_EQ(free->x, 5);
  EXPECT_EQ(free->width, 0);
  EXPECT_EQ(block->next, free);
  chunk* front = CreateFreeNode(kCharBlock, 3, nullptr, block);
  EXPECT_EQ(p->first, front);
  EXPECT_EQ(front->next, block);
}

}  // namespace
}  // namespace zerrin
