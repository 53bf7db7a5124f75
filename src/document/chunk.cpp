#include "document/chunk.h"

namespace zerrin {

bool HoldsCharacters(const chunk& node) {
  return node.type == kCharBlock || node.type == kFreeTextColumn || node.type == kFreeTextBox;
}

chunk::~chunk() {
  // Children are owned through the walk order of the model; each child frees its own subtree.
  chunk* c = first;
  first = nullptr;
  while (c != nullptr) {
    chunk* following = c->down ? c->down : c->next;
    delete c;
    c = following;
  }
  charItem* item = firstChar;
  firstChar = nullptr;
  while (item != nullptr) {
    charItem* following = item->next;
    delete item;
    item = following;
  }
}

ButtonChunk::ButtonChunk() {
  type = kCharBlock;
  level = 3;
  line = 1;
}

StrollButtonChunk::StrollButtonChunk(int thumbWidth) {
  type = kCharBlock;
  level = 3;
  size = thumbWidth;
  width = static_cast<std::int16_t>(thumbWidth);
  line = 0;
}

void ChunkDeleter::operator()(chunk* node) const { delete node; }

}  // namespace zerrin
