#pragma once
// The page's script conversion (繁→简, 简→繁): the chapter on display converted as one edit.
// Marks stay on the characters that remain (document/script_conversion.h); paragraphs whose
// length changed are filled into lines again and the caret keeps its place in the text.

#include <functional>
#include <string_view>

#include "document/chapter.h"
#include "document/page_geometry.h"
#include "platform/result.h"
#include "platform/script_converter.h"

namespace zerrin {

// The converter for one of kScriptConversions, opened on first use by whoever offers them.
using ScriptConverterSource = std::function<Result<const ScriptConverter*>(std::string_view name)>;

// Converts the chapter laid out on the page. False, with nothing changed, when no character
// converts. Sets the modified flag when something did.
bool ConvertChapterOnPage(Chapter& chapter, const PageGeometry& geometry, const ScriptConverter& converter);

}  // namespace zerrin
