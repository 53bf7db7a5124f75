/*
 * Paints the reading screen layer by layer onto a Canvas. Each later step covers the earlier ones:
 * backdrop, the shown text under a clip, lists, banners, bars, and the mouse-dependent trees, with
 * the composition and caret last. DrawPanels walks a tree and draws each node's `line` picture
 * through the PictureBook. DrawText hands the characters to a CharacterPainter built anew on each
 * call. The free functions decide when the scroll bar and edge buttons are drawn. The renderer
 * keeps no state of its own between paints, but drawing animated pictures advances the
 * PictureBook's shared frame counters.
 */
#include "view/core/paint/page_renderer.h"

#include "document/chunk_ops.h"
#include "view/core/layout/page_layout.h"

#include <algorithm>

namespace zerrin {
namespace {

constexpr Colour kCaptionColour = Rgb(0x3A, 0x2A, 0x1C);
constexpr Colour kUnderlineColour = 0xFF0A0A;  // as a 0x00BBGGRR value
constexpr Colour kCaretColour = Rgb(0, 0, 0);
constexpr Colour kCompositionInk = Rgb(0, 0, 0);
constexpr Colour kCompositionGround = Rgb(255, 255, 255);

// The right and bottom edges are x + width and y + height, so the rectangle has the node's full
// size.
IntRect NodeRect(const chunk& node) { return IntRect{node.x, node.y, node.x + node.width, node.y + node.height}; }

}  // namespace

// With page.right 1000, a mouse at x 915 is 85 away and shows the buttons; at x 905 it is 95 away
// and does not. No mouse means no buttons.
bool ShowsRightEdgeButtons(const IntRect& page, std::optional<Point> mouse) {
  return mouse && page.right - mouse->x <= 90;
}

bool ShowsLeftEdgeButtons(const IntRect& page, std::optional<Point> mouse) {
  return mouse && mouse->x - page.left <= 150;
}

// With a page 800 high and a top margin of 60, the bar shows once the shown tree is taller than
// 630. A null tree never shows it.
bool ShowsScrollBar(const IntRect& page, const chunk* shown, const PageGeometry& layout) {
  return shown && shown->height > page.height() - layout.topMargin - 110;
}

PageRenderer::PageRenderer(PictureBook& pictures, const ColourSettings& colours, const PageGeometry& layout)
    : pictures_(pictures), colours_(colours), layout_(layout) {}

void PageRenderer::DrawBackdrop(Canvas& canvas, const IntRect& page, const Backdrop& backdrop) {
  if (backdrop.picture) {
    // The frame count is clamped to at least 1 so the modulo cannot divide by zero, and a negative
    // frame is treated as 0. Frame 7 of a 3-frame picture draws frame 1.
    const int count = std::max(1, backdrop.picture->FrameCount());
    // Paper is filled first only when the picture covers some other area than the page, so the
    // paper shows around it.
    if (backdrop.pictureArea && *backdrop.pictureArea != page) canvas.FillRect(page, backdrop.paper);
    canvas.DrawPicture(*backdrop.picture, std::max(0, backdrop.frame) % count, backdrop.pictureArea.value_or(page));
  } else {
    canvas.FillRect(page, backdrop.paper);
  }
  if (!backdrop.caption.empty()) {
    canvas.SetFont(FontSpec{u"楷体", 26, 0});
    canvas.DrawText(page.left + 8, page.top + 6, backdrop.caption, kCaptionColour);
  }
  if (!backdrop.lockLabel.empty()) {
    // The lock label is drawn smaller, 32 pixels below the caption's top.
    canvas.SetFont(FontSpec{u"楷体", 18, 0});
    canvas.DrawText(page.left + 8, page.top + 38, backdrop.lockLabel, kCaptionColour);
  }
}

void PageRenderer::DrawPanels(Canvas& canvas, const chunk& root) {
  if (root.hidden) return;
  // The slip style is read from the root alone and applies to every node drawn under it.
  const bool bamboo = root.slipStyle == 1;
  // Pre-order over the whole tree, `down` before `next`, skipping hidden subtrees.
  const chunk* node = &root;
  while (node) {
    if (!node->hidden && node->line > 0) {
      // Buttons draw their own pictures; every other panel a frame picture.
      if ((dynamic_cast<const ButtonChunk*>(node) || dynamic_cast<const StrollButtonChunk*>(node)) && node->parent) {
        pictures_.DrawButton(canvas, node->line, NodeRect(*node));
      } else {
        pictures_.Draw(canvas, node->line, NodeRect(*node), bamboo);
      }
    }
    // The walk descends only into visible nodes that do not hold characters, so the children of
    // character blocks are never visited.
    if (!node->hidden && !HoldsCharacters(*node) && node->first) {
      node = node->first;
      continue;
    }
    while (node && node != &root && !NextChild(*node)) node = node->parent;
    node = (node && node != &root) ? NextChild(*node) : nullptr;
  }
}

void PageRenderer::DrawText(Canvas& canvas, const chunk& root, const TreeStyle& style, int pageRight) {
  // A fresh painter on each call reads the current colour settings and typography.
  CharacterPainter painter(canvas, pictures_, colours_, pageRight, layout_.typography);
  painter.DrawTree(root, style);
}

void PageRenderer::DrawScreenTree(Canvas& canvas, const ScreenTree& tree, int pageRight) {
  if (!tree.shown()) return;
  DrawPanels(canvas, *tree.root);
  DrawText(canvas, *tree.root, tree.style, pageRight);
}

void PageRenderer::DrawTitleUnderline(Canvas& canvas, const chunk& chapterRoot, int pageRight) {
  const chunk* first = FindFirstBlock(const_cast<chunk*>(&chapterRoot));
  if (!first) return;
  // The line runs one line spacing below the bottom of the first block, from that block's left
  // edge.
  const int y = first->bottom + layout_.lineSpacing;
  canvas.Line(first->x, y, pageRight - 20, y, Pen{kUnderlineColour, 1, PenStyle::Dash});
}

void PageRenderer::PaintReadingScreen(Canvas& canvas, const ReadingScreen& s) {
  const int pageRight = s.page.right;
  // The backdrop goes first because everything else is painted over it.
  DrawBackdrop(canvas, s.page, s.backdrop);
  if (s.backgroundPanel) DrawPanels(canvas, *s.backgroundPanel);

  if (s.shownText.shown()) {
    // The text scrolls under the top bar and no further: nothing of it shows in the caption
    // band above the bar or beneath the bar.
    canvas.SetClip(IntRect{s.page.left, s.topBarBottom, s.page.right, s.page.bottom});
    // A drawn list shows its panels under its text; a chapter's `line` is a style, not a picture.
    if (!s.shownText.style.chapter) DrawPanels(canvas, *s.shownText.root);
    DrawText(canvas, *s.shownText.root, s.shownText.style, pageRight);
    // The clip is removed here so that the layers and bars drawn after this are not cut at the top
    // bar.
    canvas.SetClip(std::nullopt);
  }
  // Free text layers are drawn without the clip applied to the shown text, and without panels.
  for (const ScreenTree& layer : s.textLayers)
    if (layer.shown()) DrawText(canvas, *layer.root, layer.style, pageRight);
  DrawScreenTree(canvas, s.listOverlay, pageRight);
  // The underline is drawn only while the chapter is the tree on screen, so it never shows under a
  // list or the library.
  if (s.titleUnderline && s.chapterRoot && s.shownText.root == s.chapterRoot) {
    DrawTitleUnderline(canvas, *s.chapterRoot, pageRight);
  }
  // Each banner's panels are drawn before its buttons. The text of both banners comes after the
  // loop, so neither banner's panel covers any banner text.
  for (int i = 0; i < 2; ++i) {
    if (s.banners[i].shown()) DrawPanels(canvas, *s.banners[i].root);
    DrawScreenTree(canvas, s.bannerButtons[i], pageRight);
  }
  for (const ScreenTree& text : s.bannerTexts) {
    if (text.shown()) DrawText(canvas, *text.root, text.style, pageRight);
  }
  if (s.layerPanelText.shown()) DrawText(canvas, *s.layerPanelText.root, s.layerPanelText.style, pageRight);
  DrawScreenTree(canvas, s.pendant, pageRight);
  s.bars.ForEach([&](const ScreenTree& bar) { DrawScreenTree(canvas, bar, pageRight); });
  if (ShowsScrollBar(s.page, s.shownText.root, layout_)) DrawScreenTree(canvas, s.scrollBar, pageRight);
  if (ShowsRightEdgeButtons(s.page, s.mouse)) DrawScreenTree(canvas, s.rightEdgeButtons, pageRight);
  if (ShowsLeftEdgeButtons(s.page, s.mouse)) DrawScreenTree(canvas, s.leftEdgeButtons, pageRight);
  // The hover tree shows only while the mouse is above the top bar's bottom edge.
  if (s.mouse && s.mouse->y < s.topBarBottom) DrawScreenTree(canvas, s.topBarHover, pageRight);
  DrawScreenTree(canvas, s.layerListText, pageRight);
  if (s.secondListText.shown()) DrawText(canvas, *s.secondListText.root, s.secondListText.style, pageRight);
  if (s.dragLine) canvas.Line(s.dragLine->from.x, s.dragLine->from.y, s.dragLine->to.x, s.dragLine->to.y,
                              Pen{Rgb(200, 0, 0), 6, PenStyle::Dash});
  // The composition and the caret come last, so nothing painted afterwards can hide them.
  if (s.composition) DrawComposition(canvas, *s.composition);
  if (s.caret) canvas.FillRect(*s.caret, kCaretColour);
}

void PageRenderer::DrawComposition(Canvas& canvas, const ReadingScreen::Composition& c) {
  // On a white ground so that it reads clearly over the text it covers, underlined along its run.
  const int size = std::max(c.size, 8);
  double x = c.at.x, y = c.at.y;
  for (std::size_t i = 0; i < c.text.size(); ++i) {
    // A high surrogate followed by another unit is drawn as a single two-unit string. Its advance
    // is measured from the high unit alone.
    const std::size_t n = c.text[i] >= 0xD800 && c.text[i] <= 0xDBFF && i + 1 < c.text.size() ? 2 : 1;
    const std::u16string_view unit = std::u16string_view(c.text).substr(i, n);
    const double advance = c.vertical ? size : CharAdvance(c.text[i], size);
    // A default chunk is passed, so the face depends only on the character.
    canvas.SetFont(FontSpec{FaceFor(chunk{}, c.text[i], u""), size, 0});
    canvas.DrawText(x, y, unit, kCompositionInk, kCompositionGround);
    if (c.vertical) {
      // Vertical text is underlined to its right, at x + size + 1. Horizontal text is underlined
      // below, at y + size + 1, across each character's advance.
      canvas.Line(static_cast<int>(x) + size + 1, static_cast<int>(y), static_cast<int>(x) + size + 1,
                  static_cast<int>(y + advance), Pen{kCompositionInk, 1, PenStyle::Solid});
      y += advance;
    } else {
      canvas.Line(static_cast<int>(x), static_cast<int>(y) + size + 1, static_cast<int>(x + advance),
                  static_cast<int>(y) + size + 1, Pen{kCompositionInk, 1, PenStyle::Solid});
      x += advance;
    }
    // This skips the low surrogate that was already drawn with its high one. With n = 1 it adds
    // nothing.
    i += n - 1;
  }
}

}  // namespace zerrin
