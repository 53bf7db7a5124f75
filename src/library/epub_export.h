#pragma once
// A book folder of the library written as an EPUB 3 book: the chapters in the library's order,
// each an XHTML document of its paragraphs with the marked runs as styled spans, a navigation
// document, a style sheet in the reader's face and colours, language "zh".

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace zerrin {

struct EpubLook {
  std::u16string face;              // the page's face; empty: the default
  std::int32_t text = 0;            // 0x00BBGGRR, as the colour settings hold colours
  std::int32_t background = 0x00FFFFFF;
  bool vertical = false;            // columns right to left, pages turned from the right
};

// The title and author the book's first lines give ("书名：…" or "《…》", "作者：…"); the
// title falls back to the book folder's name, the author to none.
struct EpubTitle {
  std::u16string title;
  std::u16string author;
};
EpubTitle TitleFromFirstLines(std::u16string_view folderName, const std::u16string& firstLines);

// Writes the book folder `bookFolder` to `outPath` (replaced only when the whole book was
// written). Returns the number of chapters. NotFound when the folder holds no chapter file;
// the chapter reader's errors for a chapter that cannot be read whole; WriteFailed.
Result<int> WriteEpub(std::u16string_view bookFolder, std::u16string_view outPath, const EpubLook& look);

}  // namespace zerrin
