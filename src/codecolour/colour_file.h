#pragma once
// "control/Color.xml": the colour settings and both scheme lists between runs. UTF-16LE text
// without byte-order mark or declaration, one element per line:
//   <Page CodeSize=".." Bg=".." ... CodePubMode="..">
//   <WholeCorlor WholeCount="n"><CORLOR Name=".." Bg=".." Text=".."/>...</WholeCorlor>
//   <Code CodeCount="m"><CodeCorlor Name=".." Left=".." ... Digit=".."/>...</Code>
//   </Page>

#include <string>
#include <string_view>

#include "codecolour/colour_settings.h"

namespace zerrin {

// The scheme name given to a scheme element without one.
inline constexpr char16_t kUnnamedScheme[] = u"未命名";

// Reads the document text into `state` as start-up does: without a Page element nothing
// changes; a Page attribute that is missing or empty gives 0 (DrawBg 1); CodeSize is never
// read; WholeCount and CodeCount only gate their lists (every child is read when the count is
// above 0). Schemes are appended to the lists of `state`.
void ReadColourDocument(std::u16string_view text, ColourState& state);

// The document text of `state`: the Page element with its 22 attributes in file order, then the
// page schemes and the code schemes, each list only when it is not empty.
std::u16string ColourDocument(const ColourState& state);

// The colour file of the program folder `programFolder` (ending with "/").
std::u16string ColourFilePath(std::u16string_view programFolder);

enum class ColourFileLoad { Missing, Read, Damaged };
// Start-up: reads the file at `path` into `state`. A missing file leaves the built-in values,
// and so does a damaged one (larger than a state file may be, or its text up to the first NUL
// not a well-formed document with a Page element: garbage, empty, cut short), which the caller
// sets aside before the exit writes the file anew. Nothing is reported.
ColourFileLoad LoadColourFile(std::u16string_view path, ColourState& state);
// Exit: writes `state` there. The write replaces the old file in one step, so a failure leaves
// the previous file whole. Returns whether the file was written; nothing is reported.
bool SaveColourFile(std::u16string_view path, const ColourState& state);

}  // namespace zerrin
