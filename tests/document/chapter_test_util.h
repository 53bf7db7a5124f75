#pragma once
// Helpers shared by the chapter tests: chapter-tree inspection (and their temporary folder).

#include <string>

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin::test {

// Every paragraph as its blocks' texts, blocks separated by '|', paragraphs by '\n'; carriage
// returns shown as '$'.
inline std::u16string Outline(const chunk& root) {
  std::u16string out;
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    if (!out.empty()) out += u'\n';
    for (const chunk* b = p->first; b; b = NextChild(*b)) {
      if (b != p->first) out += u'|';
      for (const charItem* c = b->firstChar; c; c = c->next) {
        out += c->ch == u'\r' ? u'$' : c->ch;
        if (c->low) out += c->low;
      }
    }
  }
  return out;
}

// The marks of every character in reading order, as "f,t " pairs.
inline std::string Marks(const chunk& root) {
  std::string out;
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    for (const chunk* b = p->first; b; b = NextChild(*b)) {
      for (const charItem* c = b->firstChar; c; c = c->next) {
        out += std::to_string(c->fMark) + "," + std::to_string(c->tMark) + " ";
      }
    }
  }
  return out;
}

}  // namespace zerrin::test
