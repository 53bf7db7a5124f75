#pragma once
// The XML that WriteImportedChapter stores, before scrambling (for tests and tools).

#include <string>
#include <string_view>

namespace zerrin {

// One paragraph of one block per line of `text` that is not blank after its leading spaces,
// ideographic spaces and tabs; a carriage return before a line feed stays in the line, and a
// last line without a line feed is kept. "Body" records "C" + the number of lines.
std::u16string ImportedChapterXml(std::u16string_view text);

}  // namespace zerrin
