#pragma once
// Small chapter trees for the view tests: a root with one paragraph per text, each holding
// one line block per given line (a carriage return is appended to every line).

#include <string_view>
#include <vector>

#include "document/chunk_ops.h"
#include "document/page_geometry.h"

namespace zerrin::testing {

// x of a chapter root as the loader puts it: (page width - line length) / 2 + 50.
inline int ChapterX(const PageGeometry& s) { return (s.pageWidth - s.lineLength) / 2 + 50; }

inline ChunkPtr MakeRoot(const PageGeometry& s, bool vertical = false) {
  ChunkPtr root = CreateRoot(s);
  root->x = static_cast<std::int16_t>(ChapterX(s));
  root->vertical = vertical ? 1 : 0;
  return root;
}

// Appends a paragraph holding one block per line; returns it.
inline chunk* AddParagraph(chunk& root, const std::vector<std::u16string_view>& lines, bool code = false) {
  chunk* last = root.first;
  while (last && last->next) last = last->next;
  NodeSpec p;
  p.type = kContainer;
  p.level = 2;
  p.size = root.size;
  p.prev = last;
  p.parent = &root;
  chunk* paragraph = CreateNode(p);
  paragraph->code = code ? 1 : 0;
  chunk* previous = nullptr;
  for (std::u16string_view text : lines) {
    NodeSpec b;
    b.type = kCharBlock;
    b.level = 3;
    b.size = root.size;
    b.prev = previous;
    b.parent = paragraph;
    chunk* block = CreateNode(b);
    block->code = code ? 1 : 0;
    FillBlock(*block, text, true);
    previous = block;
  }
  return paragraph;
}

inline std::vector<chunk*> Children(const chunk& node) {
  std::vector<chunk*> out;
  for (chunk* c = node.first; c; c = NextChild(*c)) out.push_back(c);
  return out;
}

inline std::vector<charItem*> Chars(const chunk& block) {
  std::vector<charItem*> out;
  for (charItem* c = block.firstChar; c; c = c->next) out.push_back(c);
  return out;
}

}  // namespace zerrin::testing
