#pragma once
// The page renderer: paints the reading screen from its trees onto a Canvas in a fixed order.
// It is not a widget: the page view asks it to paint into its off-screen surface, the command
// line renders a chapter to a picture with it, and picture export can reuse it unchanged.
//
// Page coordinates are client coordinates (the view scrolls by moving its trees). Everything is
// drawn from the trees on every paint; nothing is cached but the pattern bitmaps. Interface
// thread only.

#include <optional>
#include <string>
#include <vector>

#include "codecolour/colour_settings.h"
#include "document/chunk.h"
#include "platform/canvas.h"
#include "view/core/paint/character_painter.h"
#include "document/page_geometry.h"
#include "view/core/layout/page_input.h"
#include "view/core/paint/picture_book.h"

namespace zerrin {

// The page background: a picture stretched over `page`, or `paper` where there is none, with
// the view's caption text at the top left and, on the library page, the lock entry's label
// below it.
struct Backdrop {
  const Picture* picture = nullptr;
  int frame = 0;  // of an animated picture (wraps at its frame count)
  // Where the picture lies when it does not fill the page (a dropped background moved or
  // sized); paper shows around it.
  std::optional<IntRect> pictureArea = {};
  Colour paper = Rgb(255, 255, 255);
  std::u16string caption;
  std::u16string lockLabel;
};

// A tree of the screen: drawn when set and its root is not hidden.
struct ScreenTree {
  const chunk* root = nullptr;
  TreeStyle style;
  bool shown() const { return root && !root->hidden; }
};

// The bars drawn over every screen, in drawing order.
struct BarTrees {
  ScreenTree settingsFrame;
  ScreenTree topBar;
  ScreenTree topBarSecondRow;
  ScreenTree topBarButtons;
  ScreenTree bottomBar;
  ScreenTree bottomBarButtons;
  ScreenTree topStripButtons;

  template <class F>
  void ForEach(F&& f) const {
    for (const ScreenTree* t : {&settingsFrame, &topBar, &topBarSecondRow, &topBarButtons, &bottomBar,
                                &bottomBarButtons, &topStripButtons})
      f(*t);
  }
};

// Everything the reading screen draws, in drawing order. Unset trees are skipped.
struct ReadingScreen {
  IntRect page;                // the page background panel, client coordinates
  Backdrop backdrop;
  const chunk* backgroundPanel = nullptr;  // a drawn panel over the backdrop, when any

  ScreenTree shownText;        // 1. the text of the tree on screen
  std::vector<ScreenTree> textLayers;  //  then the free text layers over it, in order
  ScreenTree listOverlay;      // 2. the open list, panels and text
  const chunk* chapterRoot = nullptr;  // 3. the title underline runs under its first line
  bool titleUnderline = false;         //    while on and the chapter is the tree on screen
  ScreenTree banners[2];       // 4. the banner panels ("出屏条") and their button lists,
  ScreenTree bannerButtons[2];
  ScreenTree bannerTexts[2];   //    then each banner's text
  ScreenTree layerPanelText;   //    and the layer panel's text
  ScreenTree pendant;          // 5. "挂件"
  BarTrees bars;               // 6. the bars, in their own order
  ScreenTree scrollBar;        // 7. when the tree on screen is taller than the page - top - 110
  ScreenTree rightEdgeButtons; // 8. when the mouse is near an edge
  ScreenTree leftEdgeButtons;
  ScreenTree topBarHover;      // 9. when the mouse is above the top bar's bottom
  int topBarBottom = 0;
  ScreenTree layerListText;    // 10. the layer list (its slips and text) and the second list panel's text
  ScreenTree secondListText;

  std::optional<Point> mouse;  // page coordinates; none while the mouse is away
  std::optional<IntRect> caret;  // drawn over everything while shown (caret.h)

  // Editing: the dashed line while a mouse selection is dragged, and the text an input method
  // is composing, drawn underlined at the caret (it enters the chapter only when committed).
  struct DashedLine {
    Point from, to;
  };
  std::optional<DashedLine> dragLine;
  struct Composition {
    std::u16string text;
    Point at;          // the caret's corner
    int size = 0;      // the text size at the caret
    bool vertical = false;
  };
  std::optional<Composition> composition;
};

// The right-edge buttons show within 90 pixels of the page's right edge; the left-edge ones at
// most 150 pixels from its left edge.
bool ShowsRightEdgeButtons(const IntRect& page, std::optional<Point> mouse);
bool ShowsLeftEdgeButtons(const IntRect& page, std::optional<Point> mouse);
// The scroll bar shows when the tree on screen is taller than the page - top margin - 110.
bool ShowsScrollBar(const IntRect& page, const chunk* shown, const PageGeometry& layout);

class PageRenderer {
 public:
  // `colours` is read on every paint (the current settings); all references must outlive the
  // renderer.
  PageRenderer(PictureBook& pictures, const ColourSettings& colours, const PageGeometry& layout);
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  void PaintReadingScreen(Canvas& canvas, const ReadingScreen& screen);

  // The parts, for callers that compose their own picture.
  void DrawBackdrop(Canvas& canvas, const IntRect& page, const Backdrop& backdrop);
  // Every node of a drawn screen whose `line` names a picture, over its rectangle (bamboo-slip
  // pictures when the root has slip style 1); hidden subtrees are skipped.
  void DrawPanels(Canvas& canvas, const chunk& root);
  void DrawText(Canvas& canvas, const chunk& root, const TreeStyle& style, int pageRight);
  // A panel tree with its characters.
  void DrawScreenTree(Canvas& canvas, const ScreenTree& tree, int pageRight);
  // The dashed line under the chapter's first line (colour 0xFF0A0A), to 20 pixels before
  // the page's right edge.
  void DrawTitleUnderline(Canvas& canvas, const chunk& chapterRoot, int pageRight);

  PictureBook& pictures() { return pictures_; }

 private:
  static void DrawComposition(Canvas& canvas, const ReadingScreen::Composition& composition);
  PictureBook& pictures_;
  const ColourSettings& colours_;
  const PageGeometry& layout_;
};

}  // namespace zerrin
