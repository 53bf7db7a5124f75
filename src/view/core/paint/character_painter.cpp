#include "view/core/paint/character_painter.h"

#include <algorithm>
#include <cmath>

#include "document/chunk_ops.h"
#include "view/core/layout/typography.h"

namespace zerrin {
namespace {

constexpr char16_t kChineseFace[] = u"楷体";
constexpr char16_t kLatinFace[] = u"Monaco";

Colour ColourOf(std::int16_t r, std::int16_t g, std::int16_t b) { return Rgb(r, g, b); }

// The next character block of a tree in drawing order (pre-order, `down` before `next`),
// skipping hidden subtrees.
const chunk* NextNode(const chunk* node, const chunk& root, bool descend) {
  if (descend && node->first && !node->hidden) return node->first;
  while (node != &root) {
    if (const chunk* sibling = NextChild(*node)) return sibling;
    node = node->parent;
    if (!node) break;
  }
  return nullptr;
}

template <class Visit>
void ForEachVisibleBlock(const chunk& root, Visit visit) {
  if (root.hidden) return;
  for (const chunk* node = &root; node; node = NextNode(node, root, !HoldsCharacters(*node))) {
    if (node->hidden) continue;
    if (HoldsCharacters(*node)) visit(*node);
  }
}

std::u16string_view TextOf(const charItem& c, char16_t (&buffer)[2], bool password) {
  if (password) {
    buffer[0] = u'*';
    return {buffer, 1};
  }
  buffer[0] = c.ch;
  buffer[1] = c.low;
  return {buffer, static_cast<std::size_t>(c.low ? 2 : 1)};
}

IntRect CellRect(double left, double top, double right, double bottom) {
  return IntRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

}  // namespace

struct CharacterPainter::TreeState {
  const chunk& root;
  const TreeStyle& style;
  const charItem* current;  // flash mode 1: the character drawn in the secondary colour
  bool verticalForms;       // punctuation takes its vertical forms
  bool typesetRows;         // Western letters in the text face, opening marks at their cell's end
  std::vector<std::pair<const chunk*, int>> litBraces;  // code lines and columns
};


namespace {

// One code unit per character: a surrogate pair counts by its high unit.
std::u16string LineText(const chunk& block) {
  std::u16string text;
  for (const charItem* c = block.firstChar; c; c = c->next) text += c->ch;
  return text;
}

// The braces lit around the caret: the lines of the caret's code paragraph, walked from the
// caret line.
std::vector<std::pair<const chunk*, int>> LitBraces(const TreeStyle& style) {
  std::vector<std::pair<const chunk*, int>> lit;
  const chunk* caretLine = style.caretBlock;
  if (!caretLine || !IsCodeLine(*caretLine) || !caretLine->parent) return lit;
  std::vector<const chunk*> blocks;
  std::vector<std::u16string> texts;
  int caretIndex = -1;
  for (const chunk* b = caretLine->parent->first; b; b = NextChild(*b)) {
    if (!HoldsCharacters(*b)) continue;
    if (b == caretLine) caretIndex = static_cast<int>(blocks.size());
    blocks.push_back(b);
    texts.push_back(LineText(*b));
  }
  const std::vector<std::u16string_view> lines(texts.begin(), texts.end());
  for (const auto& [line, column] : CaretBraces(lines, caretIndex)) lit.emplace_back(blocks[line], column);
  return lit;
}

}  // namespace

void MarkCurrentCharacter(chunk& root, const charItem* item) {
  std::int32_t position = 0;
  std::int32_t found = 0;
  ForEachVisibleBlock(root, [&](const chunk& block) {
    for (const charItem* c = block.firstChar; c && !found; c = c->next) {
      ++position;
      if (c == item) found = position;
    }
  });
  root.work8 = found;
}

const charItem* MarkedCurrentCharacter(const chunk& root) {
  if (root.work8 <= 0) return nullptr;
  std::int32_t position = 0;
  const charItem* found = nullptr;
  ForEachVisibleBlock(root, [&](const chunk& block) {
    for (const charItem* c = block.firstChar; c && !found; c = c->next) {
      if (++position == root.work8) found = c;
    }
  });
  return found;
}

std::u16string FaceFor(const chunk& root, char16_t ch, std::u16string_view pageFace) {
  const std::u16string_view face = root.fontName.empty() ? pageFace : std::u16string_view(root.fontName);
  if (!face.empty()) {
    if (face[0] >= 0x100 && ch < 0xFF) return kLatinFace;
    return std::u16string(face);
  }
  return ch >= 0x100 ? kChineseFace : kLatinFace;
}

CharacterPainter::CharacterPainter(Canvas& canvas, PictureBook& pictures, const ColourSettings& colours,
                                   int pageRight, bool typography)
    : canvas_(canvas), pictures_(pictures), colours_(colours), pageRight_(pageRight), typography_(typography) {}

void CharacterPainter::DrawTree(const chunk& root, const TreeStyle& style) {
  // A rotated tree turns every glyph about its own corner; vertical forms are left out there,
  // as they are for the password box's stars.
  const bool verticalForms = typography_ && root.vertical && root.angle == 0 && !style.passwordBox;
  // Only the chapter's rows are typeset by placement (drawn lists centre their lines in cells).
  const bool typesetRows = typography_ && style.chapter && !root.vertical && root.angle == 0 && !style.passwordBox;
  const TreeState tree{root, style, root.flashMode == 1 ? MarkedCurrentCharacter(root) : nullptr, verticalForms,
                       typesetRows, LitBraces(style)};
  ForEachVisibleBlock(root, [&](const chunk& block) {
    if (Visible(block, tree)) DrawBlock(block, tree);
  });
}

bool CharacterPainter::Visible(const chunk& block, const TreeState& tree) const {
  const charItem* first = block.firstChar;
  if (!first) return false;
  if (tree.root.angle != 0) return true;  // turned glyphs may reach anywhere
  if (tree.root.vertical) return first->right > 0 && first->left < canvas_.Width();
  return first->top < canvas_.Height() && std::max<double>(first->bottom, block.bottom) > 0;
}

void CharacterPainter::DrawCodeBlock(const chunk& block, const TreeState& tree) {
  const std::u16string text = LineText(block);
  std::optional<int> caretColumn;
  if (&block == tree.style.caretBlock) {
    int column = 0;
    for (const charItem* c = block.firstChar; c && c != tree.style.caretChar; c = c->next) ++column;
    caretColumn = column;
  }
  std::vector<CodeCellLook> looks = ColourCodeLine(text, ScreenCodeWords(), colours_, caretColumn);
  for (const auto& [line, column] : tree.litBraces) {
    if (line == &block) looks[column].background = static_cast<Colour>(colours_.CurInDa);
  }
  // The strip down the left of a code block, beside each of its lines.
  if (colours_.DrawBg == 1 && block.firstChar && tree.root.angle == 0 && !tree.root.vertical) {
    const charItem& first = *block.firstChar;
    canvas_.FillRect(CellRect(first.left - 6, first.top, first.left - 2, first.bottom), static_cast<Colour>(colours_.Left));
  }
  std::size_t i = 0;
  for (const charItem* c = block.firstChar; c; c = c->next, ++i) DrawCharacter(*c, tree, &looks[i]);
}

void CharacterPainter::DrawBlock(const chunk& block, const TreeState& tree) {
  if (IsCodeLine(block) && !tree.style.passwordBox) {
    DrawCodeBlock(block, tree);
    return;
  }
  for (const charItem* c = block.firstChar; c; c = c->next) {
    if (c->fMark == 0) DrawCharacter(*c, tree);
  }
  // Runs of equal F-marks come after the block's other characters, one unit each.
  const charItem* c = block.firstChar;
  while (c) {
    if (c->fMark == 0) {
      c = c->next;
      continue;
    }
    const charItem* last = c;
    while (last->next && last->next->fMark == c->fMark) last = last->next;
    DrawRun(*c, *last, block, tree);
    c = last->next;
  }
}

FontSpec CharacterPainter::FontFor(const charItem& c, const TreeState& tree) const {
  // Code lines are drawn at their own (smaller) cell size so their glyphs stay in their cells.
  const bool code = c.owner && c.owner->code;
  const std::u16string_view pageFace =
      !code ? std::u16string_view(tree.style.face)
            : (tree.style.codeFace.empty() ? std::u16string_view(kLatinFace) : std::u16string_view(tree.style.codeFace));
  // Typeset rows and columns set Western words in the text face's own Latin letters, whose
  // advances they were placed by.
  const char16_t faceOf = (tree.typesetRows || tree.verticalForms) && !code && c.ch < 0x100 ? u'字' : c.ch;
  return FontSpec{FaceFor(tree.root, faceOf, pageFace), code ? c.size : tree.root.size, tree.root.angle * 10};
}

void CharacterPainter::SelectFont(const charItem& c, const TreeState& tree) { canvas_.SetFont(FontFor(c, tree)); }

void CharacterPainter::DrawGlyph(const charItem& c, std::u16string_view text, Colour colour,
                                 std::optional<Colour> background, const TreeState& tree) {
  const bool codeLine = c.owner && IsCodeLine(*c.owner);
  VerticalForm form = tree.verticalForms ? VerticalFormOf(c.ch) : VerticalForm::Upright;
  // A typeset column lays Western words on their side along the column.
  if (tree.verticalForms && !codeLine && IsWesternCharacter(c.ch) && c.ch != u' ') form = VerticalForm::Turned;
  const bool opening = InkSideOf(c.ch) == InkSide::Right && !codeLine;
  if (form == VerticalForm::Upright && !(opening && tree.typesetRows)) {
    canvas_.DrawText(c.left, c.top, text, colour, background);
    return;
  }
  // The glyph leaves its usual place, the selection's cell does not.
  if (background) canvas_.FillRect(CellRect(c.left, c.top, c.right, c.bottom), *background);
  const DoubleRect cell{c.left, c.top, c.right, c.bottom};
  if (opening && tree.typesetRows) {
    // An opening mark hugs the character after it.
    canvas_.DrawTextInCell(cell, text, colour, Canvas::CellAlign::End);
    return;
  }
  // In a column an opening mark's glyph ends at its cell's foot, against the character below.
  const double top = opening && tree.verticalForms ? c.bottom - c.size : c.top;
  if (form == VerticalForm::UpperRight || form == VerticalForm::Corner) {
    // The face's vertical forms: the small marks in the upper right, quotation marks as corner
    // brackets.
    const char16_t glyph = VerticalGlyphOf(c.ch);
    canvas_.DrawText(c.left, top, std::u16string_view(&glyph, 1), colour);
    return;
  }
  if (form == VerticalForm::Centred) {
    canvas_.DrawTextInCell(cell, text, colour, Canvas::CellAlign::InkCentre);
    return;
  }
  // Turned a quarter clockwise about the cell's top-right corner, the glyph's cell falls on
  // the character's cell.
  FontSpec turned = FontFor(c, tree);
  turned.escapement = -900;
  canvas_.SetFont(turned);
  canvas_.DrawText(c.right, top, text, colour);
}

void CharacterPainter::DrawCharacter(const charItem& c, const TreeState& tree, const CodeCellLook* code) {
  if (c.ch < 14) return;  // carriage returns and other controls
  if (code && c.selected != 1) {
    FontSpec font = FontFor(c, tree);
    font.extraBold = code->extraBold;
    canvas_.SetFont(font);
    // The whole cell, not just the glyph's advance, so a code line's background has no gaps.
    if (code->background) {
      const IntRect cell{static_cast<int>(std::lround(c.left)), static_cast<int>(std::lround(c.top)),
                         static_cast<int>(std::lround(c.right)), static_cast<int>(std::lround(c.bottom))};
      canvas_.FillRect(cell, *code->background);
    }
    char16_t buffer[2];
    DrawGlyph(c, TextOf(c, buffer, false), code->text, std::nullopt, tree);
    return;
  }
  SelectFont(c, tree);
  if (c.tMark != 0) {
    DrawMark(c);
    return;
  }
  char16_t buffer[2];
  const std::u16string_view text = TextOf(c, buffer, tree.style.passwordBox);
  if (c.selected == 1) {
    DrawGlyph(c, text, kSelectedText, kSelectedBackground, tree);
    return;
  }
  const chunk& root = tree.root;
  Colour colour = ColourOf(root.auxR, root.auxG, root.auxB);
  if (root.flashMode == 1 && &c != tree.current) colour = ColourOf(root.mainR, root.mainG, root.mainB);
  if (tree.style.chapter) colour = static_cast<Colour>(colours_.Text);
  DrawGlyph(c, text, colour, std::nullopt, tree);
}

void CharacterPainter::DrawMark(const charItem& c) {
  const double width = (c.right - c.left) / 4;
  const double height = (c.bottom - c.top) / 4;
  const IntRect mark = CellRect(c.right - width, c.bottom - height, c.right, c.bottom);
  const Pen outline{Rgb(0, 0, 0), 1, PenStyle::Solid};
  canvas_.RoundRect(mark, mark.width() / 2, mark.height() / 2, pictures_.Pattern(MarkPatternResource(c.tMark)),
                    &outline);
}

void CharacterPainter::DrawRun(const charItem& first, const charItem& last, const chunk& block,
                               const TreeState& tree) {
  const int mark = first.fMark;
  if (mark > 23) return;
  const IntRect area = CellRect(first.left, first.top, last.right, block.bottom);
  if (mark == 22) {
    const Pen pen{kCircledRun, 3, PenStyle::Dot};
    canvas_.Ellipse(area, pen);
    const int middle = (area.top + area.bottom) / 2;
    canvas_.Line(area.right, middle, pageRight_, middle, pen);
    return;
  }
  Colour colour = kRedRunText;
  if (mark != 23) {
    const Pen outline{Rgb(0, 0, 0), 1, PenStyle::Solid};
    canvas_.RoundRect(area, 20, 20, pictures_.Pattern(MarkPatternResource(mark)), &outline);
    colour = mark == 21 ? kGreenRunText : kPatternRunText;
  }
  char16_t buffer[2];
  for (const charItem* c = &first;; c = c->next) {
    if (c->ch >= 14) {
      SelectFont(*c, tree);
      const std::u16string_view text = TextOf(*c, buffer, tree.style.passwordBox);
      if ((tree.verticalForms && VerticalFormOf(c->ch) != VerticalForm::Upright) ||
          (tree.typesetRows && InkSideOf(c->ch) != InkSide::None)) {
        DrawGlyph(*c, text, colour, std::nullopt, tree);
      } else {
        canvas_.DrawTextCentred(DoubleRect{c->left, c->top, c->right, c->bottom}, text, colour);
      }
    }
    if (c == &last) break;
  }
}

}  // namespace zerrin
