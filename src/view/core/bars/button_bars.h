#pragma once
// The page's drawn bars: chunk trees whose entries are ButtonChunk nodes, built at the view's
// first update and drawn by the page renderer. A button carries its picture numbers: p (normal,
// also its identity for the dispatcher), p + 1 (under the mouse) and p + 2 (pressed, or the
// state it switches on); `line` holds the one it is drawn with. Plain trees and functions: what
// a click does is the dispatcher's (page_dispatch.h), what the mouse shows is the bars module's.

#include <array>
#include <string>

#include "document/chunk.h"
#include "document/page_geometry.h"
#include "view/core/layout/page_input.h"

namespace zerrin {

// The top panel: its buttons are its height - 10 high and three times as wide.
inline constexpr int kTopPanelY = 90;
inline constexpr int kTopPanelHeight = 35;
inline constexpr int kTopPanelBottom = kTopPanelY + kTopPanelHeight;

// Picture numbers of the buttons (their identities).
namespace button {
inline constexpr int kHome = 302, kLibrary = 305, kNew = 270, kComment = 273, kAnnotate = 290, kSave = 276,
                     kNavigate = 282, kHtml = 288, kSearch = 296, kReadingBar = 47, kTools = 285;
inline constexpr int kPrevious = 41, kContents = 43, kNext = 42, kRandomBackground = 61, kWidth = 51;
inline constexpr int kReadAloud = 45, kVoices = 46;
inline constexpr int kSearchGo = 279;
}  // namespace button

// The search kinds of the kind bar, in order (kind k is entry k).
inline constexpr std::array<std::u16string_view, 6> kSearchKindCaptions = {u"词", u"藏头诗", u"句子", u"段落 ",
                                                                            u"仅文章", u"网络"};
// Pictures of the kind bar's entries: normal, under the mouse, the current kind.
inline constexpr int kKindEntryPicture = 33;
// The annotation panel: entries 0 (" 无") to 20.
inline constexpr int kAnnotationEntries = 21;

enum class ButtonLook { Normal = 0, Hover = 1, Pressed = 2 };

// Makes `node` a bar button of picture `p` at the given rectangle.
void MakeBarButton(ButtonChunk& node, int p, int x, int y, int width, int height);
// The button's own picture number (its identity).
inline int ButtonPicture(const ButtonChunk& b) { return b.small1; }
void SetButtonLook(ButtonChunk& b, ButtonLook look);

struct ButtonBars {
  ChunkPtr topBar;           // the top panel (picture 1) and its eleven buttons
  ChunkPtr rightEdge;        // 41, 43, 42, 61, 51 from top to bottom
  ChunkPtr leftEdge;         // the left column (296, 270), then the reading bar (276, 45, 46, 290, 273, 285)
  ChunkPtr searchBar;        // the panel (picture 29): its input field (first child) and the button 279
  ChunkPtr kindBar;          // the six search kinds; shown with the search bar
  ChunkPtr scrollThumbs;     // two thumbs: rows (106), columns (107)
  ChunkPtr annotationPanel;  // the drawn list of the 21 annotation entries; hidden at start
};

// Builds every bar for a page of the given size. The search bar, the kind bar and the
// annotation panel start hidden, the reading bar shown.
ButtonBars BuildButtonBars(int pageWidth, int pageHeight, const PageGeometry& geometry);

// Moves the right-edge bar for a page of the given size (it is centred on the page's height).
void PlaceRightEdgeBar(chunk& bar, int pageWidth, int pageHeight);

// The shown button of `bar` under `at`; null when none (or the bar is hidden).
ButtonChunk* ButtonAt(const chunk& bar, Point at);
// The button of picture `p` in `bar`; null when none.
ButtonChunk* FindButton(const chunk& bar, int p);

// The reading bar: its six buttons follow the left column in the left-edge bar.
bool ReadingBarShown(const chunk& leftEdge);
// Every entry of the reading bar takes the opposite of the first entry's shown state.
void ToggleReadingBar(chunk& leftEdge);

// The text typed into the search bar's input field, and changing it (the field is re-placed).
std::u16string SearchText(const chunk& searchBar);
void SetSearchText(chunk& searchBar, std::u16string_view text);

// Marks the kind bar's entry `kind` as the current one.
void SetCurrentKind(chunk& kindBar, int kind);

// Places the scroll thumb of the tree on screen: `position` of `length` scrolled, the track
// running from `trackStart` over `trackLength` pixels. `columns` picks the horizontal thumb.
void PlaceScrollThumb(chunk& thumbs, bool columns, int position, int length, int trackStart, int trackLength,
                      int crossPosition);

}  // namespace zerrin
