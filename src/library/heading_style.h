#pragma once
// How a novel marks its chapter headings: the markers typed by the user when one of them
// occurs as a heading, otherwise the first style of a fixed table whose probe is a heading.

#include <string>
#include <string_view>

#include "library/heading_scanner.h"

namespace zerrin {

// Style numbers: -2 the typed markers, 0 "第…章", 1 "第…回", 2 "第…卷", 3 "第…传", 4 "第…则",
// 5 "卷…", 6 "卷之", 7 "第", 8 "志", 9 "CHAPTER", 10 "●", 11 "○", -1 none (empty markers).
struct HeadingMarkers {
  int style = -1;
  std::u16string a;  // the text that begins a heading
  std::u16string b;  // the text that must follow it on the heading line
};

HeadingMarkers ChooseHeadingStyle(const HeadingScanner& scan, std::u16string_view typedA,
                                  std::u16string_view typedB);

}  // namespace zerrin
