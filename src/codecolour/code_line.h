#pragma once
// The HTML of one line of a code paragraph: its tokens (code_scanner.h) with a span around
// each classified one.
//
// A span opens with "<span", a line feed and either class="NAME" (the class of the page's
// style sheet) or, when colours.CodePubMode is 3, style="..." with the colour and face of the
// class written inline. Token texts are escaped as XHTML character data (html_text.h).

#include <string>
#include <string_view>

#include "codecolour/code_words.h"
#include "codecolour/colour_settings.h"

namespace zerrin {

// The class name of a classified token ("sysFunc", "selfFuc", "bool", ...); empty for Plain.
std::u16string_view CodeClassName(CodeClass cls);

// The opening tag of a span around a token of class `cls` (not Plain).
std::u16string CodeSpanOpen(CodeClass cls, const ColourSettings& colours);

// The HTML of `line`. With `nbsp` (the browser page) every space before a token is written as
// a no-break space, "&#160;": the page is XHTML read without its DTD, where the named entity
// "&nbsp;" is undefined. `words` may learn own functions from the line.
std::u16string ConvertCodeLine(std::u16string_view line, bool nbsp, const ColourSettings& colours, CodeWordTables& words);

}  // namespace zerrin
