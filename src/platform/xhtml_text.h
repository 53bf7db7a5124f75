#pragma once
// The readable text of an (X)HTML document, parsed by libxml2's HTML parser, which reads every
// named entity of HTML and goes on past faults as a browser does. Scripts, styles, the head,
// pictures and ruby annotations give no text. Nothing is fetched: no DTD, no network.

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

struct XhtmlBlock {
  int heading = 0;      // 1..6 for <h1>..<h6>, 0 for any other block (paragraph, list item, ...)
  std::u16string text;  // white space folded to single spaces and trimmed (kept in <pre>)
};

struct XhtmlLink {
  std::u16string href;  // as written (unescaped)
  std::u16string text;  // folded as block text
};

struct XhtmlText {
  std::u16string title;             // <title>
  std::vector<XhtmlBlock> blocks;   // in document order; blocks with no text are left out
  std::vector<XhtmlLink> links;     // every <a href> in document order
};

// Damaged when the bytes are no document at all. `bytes` is UTF-8 unless the document says
// otherwise.
Result<XhtmlText> ReadXhtmlText(std::string_view bytes);

}  // namespace zerrin
