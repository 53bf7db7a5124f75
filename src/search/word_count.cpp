/*
 * Walks a chunk tree recursively, adding into the one WordCount that CountWords starts at zero and
 * returns.
 */
#include "search/word_count.h"

namespace zerrin {
namespace {

void Visit(const chunk& node, WordCount& count) {
  if (node.type == kContainer) {
    for (const chunk* child = node.first; child; child = child->next) Visit(*child, count);
  } else if (node.type == kCharBlock) {
    for (const charItem* c = node.firstChar; c; c = c->next) {
      // The two tests are independent: a Han character adds to both counts, and a space adds to
      // neither.
      if (c->ch >= 0x4E00 && c->ch <= 0x9FA5) ++count.hanCount;
      if (c->ch != u'\r' && c->ch != u' ' && c->ch != u'\u3000') ++count.charCount;
    }
  }
}

}  // namespace

WordCount CountWords(const chunk& root) {
  WordCount count;
  Visit(root, count);
  return count;
}

}  // namespace zerrin
