#pragma once
// The coloured web page of a chapter's code, and the file it is written to.
//
// The page is XHTML 1.0 Transitional: a head, a style part (a style sheet of the code classes,
// or nothing but spacing when colours.CodePubMode is 3 and every span carries its own style),
// then the body: with colours.CodeHtmlMode 1 every paragraph of the chapter in order (text in
// indented "p" elements, code in "pre" blocks), otherwise only the code paragraph that holds
// the caret. Building it is pure; only WriteCodePage touches the disk.

#include <string>
#include <string_view>

#include "codecolour/code_words.h"
#include "codecolour/colour_settings.h"
#include "document/chunk.h"
#include "platform/result.h"

namespace zerrin {


// The page for the chapter under `root`. `caretParagraph` is the paragraph (a child of `root`)
// holding the caret, or null; it only matters when CodeHtmlMode is not 1, and a text paragraph
// there gives a page without content. Own functions are learned into `words` as the code
// lines are converted, in page order.
std::u16string CodePage(const chunk& root, const chunk* caretParagraph, const ColourSettings& colours, CodeWordTables& words);

// The HTML of one paragraph: a code paragraph as its "pre" block, one line per carriage
// return; a text paragraph as its escaped text, lines joined without separator.
std::u16string CodeBlockHtml(const chunk& paragraph, const ColourSettings& colours, CodeWordTables& words);
std::u16string TextParagraphHtml(const chunk& paragraph);

// "code.html" in the program folder `programFolder` (ending with "/").
std::u16string CodePagePath(std::u16string_view programFolder);

// Writes `page` to `path` as UTF-8, the encoding its head declares, without a byte-order mark.
// The old file is replaced in one step. Error: WriteFailed, the old file untouched.
Status WriteCodePage(std::u16string_view path, std::u16string_view page);

}  // namespace zerrin
