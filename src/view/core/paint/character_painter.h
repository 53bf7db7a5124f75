#pragma once
// Drawing the characters of one tree at their cells: the face, size, rotation and colour
// chosen for the whole tree on its root, annotation marks for T-marked characters, selected
// characters white on black, and runs of equal F-marks drawn as one unit after the other
// characters of their block. Lines of program source take their colours per character from
// code_colouring.h, in the code face.
//
// With the page's typography on, a vertical tree that is not rotated draws its punctuation as
// vertical text does (typography.h): the small marks in the upper right of their cells,
// quotation marks as corner brackets, ：；！？ centred, brackets, dashes and ellipses turned a
// quarter clockwise within their cells, Western letters on their side; its columns and the
// chapter's rows set Western letters in the text face and opening marks at the end of their
// cells (a compressed cell is shorter than the glyph's), against the character they open.
//
// Page coordinates are client coordinates: the view scrolls by moving its trees. Characters
// whose block lies outside the canvas are skipped (unless the tree is rotated). Interface
// thread only.

#include <string>

#include "codecolour/colour_settings.h"
#include "document/chunk.h"
#include "platform/canvas.h"
#include "view/core/paint/code_colouring.h"
#include "view/core/paint/picture_book.h"

namespace zerrin {

struct TreeStyle {
  // Each member states its default ({} too), so an initializer names only the members that differ.
  bool chapter = false;      // the chapter tree: the page text colour replaces the chosen one
  bool passwordBox = false;  // the password box: every character is drawn as "*"
  std::u16string face{};     // the page's face for a tree that names none (empty: the default)
  std::u16string codeFace{}; // the page's face for program source lines (empty: "Monaco")
  // Where the caret stands in this tree: the brackets and braces of program source around it
  // are lit. Null: no caret here.
  const chunk* caretBlock = nullptr;
  const charItem* caretChar = nullptr;
};

// Text colours of the F-runs and the annotation geometry.
inline constexpr Colour kSelectedText = Rgb(255, 255, 255);
inline constexpr Colour kSelectedBackground = Rgb(0, 0, 0);
inline constexpr Colour kPatternRunText = Rgb(235, 235, 235);
inline constexpr Colour kGreenRunText = Rgb(200, 255, 200);
inline constexpr Colour kCircledRun = Rgb(0, 106, 14);
inline constexpr Colour kRedRunText = Rgb(255, 0, 0);

// In flash mode 1 the root marks one character as current: the working field before `selItem`
// (`work8`) holds its position in the tree's reading order, counting from 1 (0 = none).
void MarkCurrentCharacter(chunk& root, const charItem* item);
const charItem* MarkedCurrentCharacter(const chunk& root);


// The face a character of the tree is drawn in: the root's face (else `pageFace`), except that a
// face named with a character at or above U+0100 gives way to "Monaco" for a character below
// U+00FF; with no face, "楷体" from U+0100 up and "Monaco" below.
std::u16string FaceFor(const chunk& root, char16_t ch, std::u16string_view pageFace = {});

class CharacterPainter {
 public:
  // `pageRight` is where the F-run 22 line runs to (the right side of the page); `typography`
  // is the page's typography switch.
  CharacterPainter(Canvas& canvas, PictureBook& pictures, const ColourSettings& colours, int pageRight,
                   bool typography);
  CharacterPainter(const CharacterPainter&) = delete;
  CharacterPainter& operator=(const CharacterPainter&) = delete;

  // Draws every character of the tree under `root`, which must be a root.
  void DrawTree(const chunk& root, const TreeStyle& style);

 private:
  struct TreeState;
  void DrawBlock(const chunk& block, const TreeState& tree);
  void DrawCharacter(const charItem& c, const TreeState& tree, const CodeCellLook* code = nullptr);
  void DrawCodeBlock(const chunk& block, const TreeState& tree);
  void DrawMark(const charItem& c);
  void DrawRun(const charItem& first, const charItem& last, const chunk& block, const TreeState& tree);
  void DrawGlyph(const charItem& c, std::u16string_view text, Colour colour, std::optional<Colour> background,
                 const TreeState& tree);
  FontSpec FontFor(const charItem& c, const TreeState& tree) const;
  void SelectFont(const charItem& c, const TreeState& tree);
  bool Visible(const chunk& block, const TreeState& tree) const;

  Canvas& canvas_;
  PictureBook& pictures_;
  const ColourSettings& colours_;
  int pageRight_;
  bool typography_;
};

}  // namespace zerrin
