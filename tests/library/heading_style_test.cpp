// Choosing the heading style: typed markers first, then the probe table in order.

#include "library/heading_style.h"

#include <gtest/gtest.h>

#include "library_test_support.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using test::Filler;

// `style` is -1 when no style is found and -2 when the typed markers are used. An empty typedA and
// typedB mean nothing was typed.
struct StyleRow {
  const char* name;
  std::u16string text;
  int style;
  std::u16string a, b;
  std::u16string typedA = u"", typedB = u"";
};

// Places `line` after `before` units of Filler and follows it with a break and 600 units of
// Filler(600, 2), so probe positions can be set per row.
std::u16string Around(std::u16string_view line, std::size_t before = 600) {
  return Filler(before) + std::u16string(line) + u"\n" + Filler(600, 2);
}

TEST(HeadingStyle, DetectionTable) {
  // A probe inside a line too long to be a heading (30 + 3 + 30 units).
  const std::u16string inSentence =
      Filler(600) + std::u16string(30, u'天') + u"第二章" + std::u16string(30, u'地') + u"。\n";
  // Typed markers are tried first, but ones that never make a heading fall back to the table; that
  // is why the last row gets style 0, as if nothing were typed.
  const StyleRow rows[] = {
      {"第二章", Around(u"第二章 风雪"), 0, u"第", u"章"},
      {"第 二 章", Around(u"第 二 章 风雪"), 0, u"第", u"章"},
      {"第2章", Around(u"第2章 风雪"), 0, u"第", u"章"},
      {"第02章", Around(u"第02章"), 0, u"第", u"章"},
      {"第002章", Around(u"第002章 风雪"), 0, u"第", u"章"},
      {"strict probe allows punctuation", Around(u"第二章：风雪，夜"), 0, u"第", u"章"},
      {"第二回", Around(u"第二回 风雪"), 1, u"第", u"回"},
      {"第2回", Around(u"第2回"), 1, u"第", u"回"},
      {"第二卷", Around(u"第二卷 风雪"), 2, u"第", u"卷"},
      {"第二传", Around(u"第二传 风雪"), 3, u"第", u"传"},
      {"第02则", Around(u"第02则 风雪"), 4, u"第", u"则"},
      {"卷二 from 3000", Around(u"卷二 风雪", 3100), 5, u"卷", u""},
      {"卷2 with 卷一· in the text", u"卷一·序\n" + Around(u"卷2 风雪", 3100), 5, u"卷", u"\u00B7"},
      {"卷二 before 3000", Around(u"卷二 风雪", 1100), -1, u"", u""},
      {"卷之 from 1000", Around(u"卷之三 风雪", 1100), 6, u"卷之", u""},
      {"第 without a known second marker", Around(u"第一百单八将"), 7, u"第", u""},
      {"第 is not strict: punctuation refuses it", Around(u"第一百单八将，好汉"), -1, u"", u""},
      {"志", Around(u"志异 风雪"), 8, u"志", u""},
      {"CHAPTER from position 0", u"CHAPTER II\n" + Filler(600), 9, u"CHAPTER", u""},
      {"●", Around(u"●风雪"), 10, u"●", u""},
      {"○", Around(u"○风雪"), 11, u"○", u""},
      {"only the first occurrence of a probe counts", inSentence + u"第二章 风雪\n" + Filler(600), -1, u"", u""},
      {"probes start at 500", Around(u"第二章 风雪", 100), -1, u"", u""},
      {"nothing", Filler(5000), -1, u"", u""},
      {"typed markers that are a heading", Around(u"卷三回 风雪"), -2, u"卷", u"回", u"卷", u"回"},
      {"typed markers that never are: the table decides", Around(u"第二章 风雪"), 0, u"第", u"章", u"节", u""},
  };
  // Each row gets its own scanner, and the style and both markers must all match; markers are
  // compared as UTF-8 so that failures print readably.
  for (const StyleRow& r : rows) {
    const HeadingScanner scan(r.text);
    const HeadingMarkers m = ChooseHeadingStyle(scan, r.typedA, r.typedB);
    EXPECT_EQ(m.style, r.style) << r.name;
    EXPECT_EQ(WideToUtf8(m.a), WideToUtf8(r.a)) << r.name;
    EXPECT_EQ(WideToUtf8(m.b), WideToUtf8(r.b)) << r.name;
  }
}

}  // namespace
}  // namespace zerrin
