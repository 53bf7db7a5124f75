#include "view/core/layout/typography.h"

#include <string_view>

namespace zerrin {
namespace {

bool In(std::u16string_view set, char16_t ch) { return set.find(ch) != std::u16string_view::npos; }

constexpr std::u16string_view kClosingMarks = u"，。、；：？！”’）》」』…‥〉】〕〗］｝．｡､,.;:?!)]}";
constexpr std::u16string_view kOpeningMarks = u"“‘（《「『〈【〔〖［｛([{";
constexpr std::u16string_view kUpperRight = u"，。、．｡､";
// The horizontal forms of the marks that lie across a column: brackets and quotation marks,
// dashes, the ellipsis and the wave dash.
constexpr std::u16string_view kTurned = u"（）《》〈〉【】〔〕〖〗［］｛｝—―…‥～－＿()[]";
constexpr std::u16string_view kCentred = u"：；！？";
// Quotation marks and corner brackets, and the corner brackets columns draw for them.
constexpr std::u16string_view kQuotes = u"“”‘’「」『』";
constexpr std::u16string_view kCorners = u"﹁﹂﹃﹄﹁﹂﹃﹄";
constexpr std::u16string_view kInkLeftMarks = u"，。、；：？！”’）》」』〉】〕〗］｝．";
constexpr std::u16string_view kInkRightMarks = u"“‘（《「『〈【〔〖［｛";

// Advances of U+0020..U+007E in thousandths of an em, as the page's default Kai face sets them.
constexpr short kAsciiAdvances[95] = {
    350, 350, 350, 600, 600, 800, 700, 350, 350, 350, 500, 600, 350, 350, 350, 350, 600, 600, 600,
    600, 600, 600, 600, 600, 600, 600, 350, 350, 600, 600, 600, 600, 784, 690, 650, 703, 728, 638,
    582, 752, 700, 304, 492, 630, 547, 855, 738, 745, 618, 745, 635, 617, 577, 710, 620, 880, 600,
    600, 600, 350, 350, 350, 600, 500, 500, 575, 573, 530, 575, 543, 370, 580, 588, 263, 301, 510,
    263, 816, 588, 562, 572, 576, 430, 510, 360, 590, 490, 730, 500, 500, 490, 350, 350, 350, 600};

constexpr std::array<std::uint8_t, 0x10000> BuildClasses() {
  using namespace char_class;
  std::array<std::uint8_t, 0x10000> classes{};
  auto mark = [&classes](std::u16string_view set, std::uint8_t bit) {
    for (char16_t ch : set) classes[ch] |= bit;
  };
  auto range = [&classes](char32_t first, char32_t last, std::uint8_t bit) {
    for (char32_t ch = first; ch <= last; ++ch) classes[ch] |= bit;
  };
  mark(kClosingMarks, kClosing);
  mark(kOpeningMarks, kOpening);
  mark(kInkLeftMarks, kInkLeft);
  mark(kInkRightMarks, kInkRight);
  mark(kCentred, kCentredInColumn);
  // Letters and digits, the apostrophe, Latin-1 letters (without × and ÷), Latin Extended-A and -B.
  range(u'a', u'z', kWord);
  range(u'A', u'Z', kWord);
  range(u'0', u'9', kWord);
  range(0xC0, 0x24F, kWord);
  classes[u'\''] |= kWord;
  classes[0xD7] &= ~kWord;
  classes[0xF7] &= ~kWord;
  for (char32_t ch = 0; ch < 0x250; ++ch) {
    if ((classes[ch] & kWord) || (ch > u' ' && ch < 0x7F && !(classes[ch] & kOpening))) classes[ch] |= kWesternRun;
  }
  // Ideographs, kana, hangul, radicals and the high surrogates of the supplementary ideographs.
  range(0x3400, 0x9FFF, kHan);
  range(0xF900, 0xFAFF, kHan);
  range(0x3040, 0x30FF, kHan);
  range(0xAC00, 0xD7AF, kHan);
  range(0x2E80, 0x2FDF, kHan);
  range(0xD800, 0xDBFF, kHan);
  return classes;
}

}  // namespace

constinit const std::array<std::uint8_t, 0x10000> kCharClasses = BuildClasses();

VerticalForm VerticalFormOf(char16_t ch) {
  if (In(kUpperRight, ch)) return VerticalForm::UpperRight;
  if (In(kTurned, ch)) return VerticalForm::Turned;
  if (In(kCentred, ch)) return VerticalForm::Centred;
  if (In(kQuotes, ch)) return VerticalForm::Corner;
  return VerticalForm::Upright;
}

char16_t VerticalGlyphOf(char16_t ch) {
  switch (ch) {
    case u'，': return u'︐';
    case u'、': return u'︑';
    case u'。': return u'︒';
    default: break;
  }
  const std::size_t quote = kQuotes.find(ch);
  return quote == std::u16string_view::npos ? ch : kCorners[quote];
}

const LatinAdvances& DefaultLatinAdvances() {
  static constexpr LatinAdvances kDefault = [] {
    LatinAdvances table;
    for (std::size_t i = 0; i < table.em.size(); ++i) {
      const std::size_t ch = LatinAdvances::kFirst + i;
      table.em[i] = ch <= 0x7E ? kAsciiAdvances[i] / 1000.0F : ch == 0xA0 ? 0.35F : 0.56F;
    }
    return table;
  }();
  return kDefault;
}

}  // namespace zerrin
