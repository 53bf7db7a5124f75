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
constexpr std::u16string_view kTurned = u"“”‘’（）《》〈〉「」『』【】〔〕〖〗［］｛｝—―…‥～－＿()[]";

}  // namespace

bool IsClosingMark(char16_t ch) { return In(kClosing, ch); }

bool IsOpeningMark(char16_t ch) { return In(kOpening, ch); }

bool IsWordCharacter(char16_t ch) {
  if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')) return true;
  if (ch == u'\'') return true;
  // Latin-1 letters (without × and ÷) and Latin Extended-A and -B.
  return ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7;
}

VerticalForm VerticalFormOf(char16_t ch) {
  if (In(kUpperRight, ch)) return VerticalForm::UpperRight;
  if (In(kTurned, ch)) return VerticalForm::Turned;
  return VerticalForm::Upright;
}

}  // namespace zerrin
