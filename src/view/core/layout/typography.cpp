#include "view/core/layout/typography.h"

#include <string_view>

namespace zerrin {
namespace {

bool In(std::u16string_view set, char16_t ch) { return set.find(ch) != std::u16string_view::npos; }

constexpr std::u16string_view kClosing = u"，。、；：？！”’）》」』…‥〉】〕〗］｝．｡､,.;:?!)]}";
constexpr std::u16string_view kOpening = u"“‘（《「『〈【〔〖［｛([{";
constexpr std::u16string_view kUpperRight = u"，。、．｡､";
// The horizontal forms of the marks that lie across a column: brackets and quotation marks,
// dashes, the ellipsis and the wave dash.
constexpr std::u16string_view kTurned = u"（）《》〈〉【】〔〕〖〗［］｛｝—―…‥～－＿()[]";
constexpr std::u16string_view kCentred = u"：；！？";
// Quotation marks and corner brackets, and the corner brackets columns draw for them.
constexpr std::u16string_view kQuotes = u"“”‘’「」『』";
constexpr std::u16string_view kCorners = u"﹁﹂﹃﹄﹁﹂﹃﹄";
constexpr std::u16string_view kInkLeft = u"，。、；：？！”’）》」』〉】〕〗］｝．";
constexpr std::u16string_view kInkRight = u"“‘（《「『〈【〔〖［｛";

// Advances of U+0020..U+007E in thousandths of an em, as the page's default Kai face sets them.
constexpr short kAsciiAdvances[95] = {
    350, 350, 350, 600, 600, 800, 700, 350, 350, 350, 500, 600, 350, 350, 350, 350, 600, 600, 600,
    600, 600, 600, 600, 600, 600, 600, 350, 350, 600, 600, 600, 600, 784, 690, 650, 703, 728, 638,
    582, 752, 700, 304, 492, 630, 547, 855, 738, 745, 618, 745, 635, 617, 577, 710, 620, 880, 600,
    600, 600, 350, 350, 350, 600, 500, 500, 575, 573, 530, 575, 543, 370, 580, 588, 263, 301, 510,
    263, 816, 588, 562, 572, 576, 430, 510, 360, 590, 490, 730, 500, 500, 490, 350, 350, 350, 600};

}  // namespace

bool IsClosingMark(char16_t ch) { return In(kClosing, ch); }

bool IsOpeningMark(char16_t ch) { return In(kOpening, ch); }

bool IsWordCharacter(char16_t ch) {
  if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')) return true;
  if (ch == u'\'') return true;
  // Latin-1 letters (without × and ÷) and Latin Extended-A and -B.
  return ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7;
}

bool IsWesternRunCharacter(char16_t ch) {
  return IsWordCharacter(ch) || (ch > u' ' && ch < 0x7F && !IsOpeningMark(ch));
}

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

InkSide InkSideOf(char16_t ch) {
  if (ch < 0x2018 || (ch >= 0x3400 && ch < 0xFE30)) return InkSide::None;  // letters, ideographs
  if (In(kInkLeft, ch)) return InkSide::Left;
  if (In(kInkRight, ch)) return InkSide::Right;
  return InkSide::None;
}

bool IsHanCharacter(char16_t ch) {
  return (ch >= 0x3400 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0x3040 && ch <= 0x30FF) ||
         (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0xD800 && ch <= 0xDBFF);
}

double WesternAdvanceEm(char16_t ch) {
  if (ch >= 0x20 && ch <= 0x7E) return kAsciiAdvances[ch - 0x20] / 1000.0;
  if (ch == 0xA0) return 0.35;
  return 0.56;
}

}  // namespace zerrin
