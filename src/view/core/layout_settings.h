#pragma once
// The page view's layout settings: margins, spacings, sizes and the page and line lengths that
// placement and line filling read. One value per view; plain data.

namespace zerrin {

struct LayoutSettings {
  static constexpr int kPageWidth = 1000;
  static constexpr int kLineLength = 850;  // the page width - 150

  int topMargin = 130;         // y of a new root
  int leftMargin = 20;         // x of a new root; also added to the measured width of a line
  int lineSpacing = 5;         // added to the height of every level-3 node
  int paragraphSpacing = 15;   // added to the height of every level-2 node
  int defaultTextSize = 30;
  int codeFontSize = 22;
  int indent = 2;              // empty default-size cells before a paragraph's first line
  int pageWidth = kPageWidth;
  int lineLength = kLineLength;  // longest line (horizontal) or column (vertical)

  // Wide mode spans the screen: page width = screen width, line length = screen width - 300.
  // Leaving it restores 1000 and 850. The caller re-centres the chapter afterwards.
  void SetWideMode(bool wide, int screenWidth) {
    pageWidth = wide ? screenWidth : kPageWidth;
    lineLength = wide ? screenWidth - 300 : kLineLength;
  }
  bool operator==(const LayoutSettings&) const = default;
};

}  // namespace zerrin
