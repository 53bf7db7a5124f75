#pragma once
// The XML that WriteImportedChapter stores, before scrambling (for tests and tools).

#include <string>
#include <string_view>

namespace zerrin {

// One paragraph of one block per line of `text` that is not blank after its leading spaces,
// ideographic spaces and tabs; a carriage return at the end of a line is dropped (a line holding
// only one is blank, so CRLF and LF texts give the same XML), and a last line without a line
// feed is kept. "Body" records "C" + the number of lines.
std::u16string ImportedChapterXml(std::u16string_view text);

}  // namespace zerrin
