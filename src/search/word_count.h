#pragma once
// The word count of the tree on screen: Han characters and visible characters.

#include <cstdint>

#include "document/chunk.h"

namespace zerrin {

struct WordCount {
  std::int32_t hanCount = 0;   // characters in U+4E00..U+9FA5
  std::int32_t charCount = 0;  // characters other than carriage return, space and U+3000
};

// Visits containers (kind 20) and their children along `next`, and counts the characters of
// character blocks (kind 7). Other kinds (free columns and boxes, pictures) and siblings linked
// only by `down` are not counted. A surrogate pair is one character: it counts in charCount only.
WordCount CountWords(const chunk& root);

}  // namespace zerrin
