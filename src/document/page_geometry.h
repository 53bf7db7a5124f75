#pragma once
// The page's geometry and text sizes: margins, spacings, the page width and line length, the
// character sizes of chapter text and of program source, and the paragraph indent. One value
// under these names is read from the settings in one place (the settings code) and handed to
// the chapter reader, placement, line filling and the renderer. Plain data.
//
// `typography` switches on the finer typesetting of the page: closing punctuation hangs at a
// line's end instead of starting the next line, opening punctuation and Latin words move whole
// to the next line, punctuation is compressed where marks meet, Western runs are set
// proportionally, lines and columns are justified, and vertical trees keep a gap between
// columns and draw their punctuation in vertical forms. Off, lines break and characters are
// placed and drawn by the base rules alone. Western words on typeset rows and columns advance
// by `latin`, the chapter face's own Latin advances (null: the default face's, typography.h).

#include "platform/glyph_metrics.h"

#include <algorithm>

namespace zerrin {

struct PageGeometry {
  static constexpr int kPageWidth = 1000;
  static constexpr int kLineLength = 850;  // the page width - 150
  static constexpr int kTextSize = 30;
  static constexpr int kCodeSize = 22;

  int topMargin = 130;         // y of a new root
  int leftMargin = 20;         // x of a new root; also added to the measured width of a line
  int lineSpacing = 5;         // added to the height of every level-3 node
  int paragraphSpacing = 15;   // added to the height of every level-2 node
  int textSize = kTextSize;    // character size of chapter text, pixels
  int codeSize = kCodeSize;    // character size of program source blocks, pixels
  int indent = 2;              // empty text-size cells before a paragraph's first line
  int pageWidth = kPageWidth;
  int lineLength = kLineLength;  // longest line (horizontal) or column (vertical)
  bool wide = false;             // wide mode: the page spans the screen
  bool typography = true;
  const LatinAdvances* latin = nullptr;  // owned by the page's GlyphMetrics

  // Wide mode spans the screen: page width = screen width, line length = screen width - 300.
  // Leaving it restores 1000 and 850. The caller re-centres the chapter afterwards.
  void SetWideMode(bool on, int screenWidth) {
    wide = on;
    pageWidth = on ? screenWidth : kPageWidth;
    lineLength = on ? screenWidth - 300 : kLineLength;
  }
  // x of a chapter root on this page: the line centred, shifted 50 pixels right.
  int ChapterX() const { return (pageWidth - lineLength) / 2 + 50; }

  // A page as wide as a view of `width` pixels, outside wide mode. `chosenLineLength` is the
  // line length the reader chose for the 1000-pixel page (850 unless widened or narrowed): the
  // text there runs from ChapterX() to the line length. A wider page keeps that text width; a
  // narrower one keeps the margins' share of the page, so that the text takes what is left. The
  // line length is where a line ends on the page, so it is set with the chapter's x.
  void FollowWidth(int width, int chosenLineLength) {
    pageWidth = width;
    const int chosenText = chosenLineLength - (kPageWidth - chosenLineLength) / 2 - 50;
    const int margins = kPageWidth - kLineLength + (kPageWidth - kLineLength) / 2 + 50;  // 275 on the default page
    const int room = width >= kPageWidth ? width - margins : width - margins * width / kPageWidth;
    const int text = std::max(std::min(chosenText, room), 2 * textSize);
    const int x = (width + 100 - text) / 3;  // ChapterX() of the line length below
    lineLength = width + 100 - 2 * x;
  }
  bool operator==(const PageGeometry&) const = default;
};

}  // namespace zerrin
