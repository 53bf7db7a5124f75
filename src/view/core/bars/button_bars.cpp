/*
 * Builds the drawn button bars as chunk trees and provides the helpers that lay them out, find
 * buttons in them and change their pictures. Each bar is a root container whose children are
 * linked in build order, and several helpers depend on that order: the search bar's first child is
 * its input field, the reading bar follows the left column's buttons, and the first scroll thumb
 * is the row thumb. A button's three pictures are stored once, and SetButtonLook copies one into
 * `line` to switch its look.
 */
#include "view/core/bars/button_bars.h"

#include <algorithm>
#include <memory>

#include "document/chunk_ops.h"
#include "view/core/paint/drawn_list.h"

namespace zerrin {
namespace {

constexpr int kEdgeButton = 30;     // right-edge buttons, square
constexpr int kEdgeGap = 10;
constexpr int kColumnButton = 50;   // left column and reading bar, square
constexpr int kColumnGap = 10;
constexpr int kThumbWidth = 35;
constexpr int kThumbLength = 70;
constexpr int kSearchBarWidth = 520;
constexpr int kSearchBarHeight = 30;
constexpr int kSearchTextSize = 18;
constexpr int kKindWidth = 76;
constexpr int kKindHeight = 28;
constexpr int kKindGap = 8;
constexpr int kKindTextSize = 16;
constexpr int kAnnotationTextSize = 26;

constexpr int kTopButtons[] = {button::kHome,     button::kLibrary, button::kNew,    button::kComment,
                               button::kAnnotate, button::kSave,    button::kNavigate, button::kHtml,
                               button::kSearch,   button::kReadingBar, button::kTools};
constexpr int kRightEdgeButtons[] = {button::kPrevious, button::kContents, button::kNext, button::kRandomBackground,
                                     button::kWidth};
constexpr int kLeftColumnButtons[] = {button::kSearch, button::kNew};
constexpr int kReadingBarButtons[] = {button::kSave,     button::kReadAloud, button::kVoices,
                                      button::kAnnotate, button::kComment,   button::kTools};

// A bar: a root container whose rectangle spans its children (or the panel it draws).
ChunkPtr MakeBar(int x, int y, int width, int height, int panelPicture) {
  // The panel's picture is kept in `line`; a 0 picture leaves the bar as a bare container for its
  // children.
  ChunkPtr bar(new chunk);
  bar->type = kContainer;
  bar->level = 1;
  bar->x = static_cast<std::int16_t>(x);
  bar->y = y;
  bar->width = static_cast<std::int16_t>(width);
  bar->height = height;
  bar->right = static_cast<std::int16_t>(x + width);
  bar->bottom = y + height;
  bar->line = static_cast<std::int16_t>(panelPicture);
  bar->flashMode = 0;
  return bar;
}

// Links `node` as the last child of `bar`, which then owns it.
template <class Node>
Node* Append(chunk& bar, std::unique_ptr<Node> node) {
  // Ownership moves to the parent's list, which the parent frees; each append walks to the current
  // last child.
  Node* raw = node.release();
  raw->parent = &bar;
  chunk* last = bar.first;
  while (last && last->next) last = last->next;
  if (last) {
    last->next = raw;
    raw->prev = last;
  } else {
    bar.first = raw;
  }
  return raw;
}

ButtonChunk* AddButton(chunk& bar, int p, int x, int y, int width, int height) {
  auto node = std::make_unique<ButtonChunk>();
  MakeBarButton(*node, p, x, y, width, height);
  return Append(bar, std::move(node));
}

// Grows a bar's rectangle over its children.
void SpanChildren(chunk& bar) {
  // The start values lie beyond any child position; with no children the bar is left as it was.
  int left = 1 << 15, top = 1 << 30, right = -(1 << 15), bottom = -(1 << 30);
  for (const chunk* c = bar.first; c; c = c->next) {
    left = std::min<int>(left, c->x);
    top = std::min(top, c->y);
    right = std::max<int>(right, c->x + c->width);
    bottom = std::max(bottom, c->y + c->height);
  }
  if (!bar.first) return;
  bar.x = static_cast<std::int16_t>(left);
  bar.y = top;
  bar.width = static_cast<std::int16_t>(right - left);
  bar.height = bottom - top;
  bar.right = static_cast<std::int16_t>(right);
  bar.bottom = bottom;
}

// The characters of a caption block on one row, centred in the block (or from its left edge).
void PlaceCaption(chunk& block, int size, bool centred, int padding = 0) {
  double total = 0;
  // Characters from 256 up take the full size and others half the size plus 2: at size 16, "AB" is
  // 20 wide, so in a 76-wide block it starts 28 pixels in.
  for (const charItem* c = block.firstChar; c; c = c->next) total += c->ch >= 256 ? size : size * 0.5 + 2;
  double left = centred ? block.x + (block.width - total) / 2 : block.x + padding;
  // Vertically centred: a 28-high block at size 16 puts the row 6 pixels down.
  const double top = block.y + (block.height - size) / 2.0;
  for (charItem* c = block.firstChar; c; c = c->next) {
    const double advance = c->ch >= 256 ? size : size * 0.5 + 2;
    c->size = size;
    c->left = left;
    c->top = top;
    c->right = left + advance;
    c->bottom = top + size;
    left = c->right;
  }
}

void Ink(chunk& root) {
  // Main and aux colours get the same values, so the tree's text has one colour.
  root.mainR = root.auxR = 0x2B;
  root.mainG = root.auxG = 0x20;
  root.mainB = root.auxB = 0x18;
}

ChunkPtr BuildAnnotationPanel(int pageWidth, const PageGeometry& geometry) {
  std::vector<ListRow> rows;
  // Row 0 is the no-annotation entry with its own caption; rows 1 to kAnnotationEntries - 1 have a
  // blank caption and pass `k` twice.
  rows.push_back(ListRow{u" 无", 0});
  for (int k = 1; k < kAnnotationEntries; ++k) rows.push_back(ListRow{u"  ", k, k});
  ListLook look;
  look.size = kAnnotationTextSize;
  look.x = pageWidth - 170;
  look.y = kTopPanelBottom + 10;
  look.width = 100;
  look.panelPicture = 10;
  ChunkPtr panel = BuildDrawnList(rows, look, geometry);
  // The panel starts hidden; ToggleAnnotationPanel shows it.
  panel->hidden = 1;
  return panel;
}

}  // namespace

void MakeBarButton(ButtonChunk& node, int p, int x, int y, int width, int height) {
  // Pictures come in threes from `p`: small1 holds `p` for the normal look, small3 `p + 1` for
  // hover and small2 `p + 2` for pressed, and `line` starts on the normal one.
  node.param1 = 1;
  node.param2 = 1;
  node.small1 = static_cast<std::int16_t>(p);
  node.small2 = static_cast<std::int16_t>(p + 2);
  node.small3 = static_cast<std::int16_t>(p + 1);
  node.line = static_cast<std::int16_t>(p);
  node.size = height;
  node.x = static_cast<std::int16_t>(x);
  node.y = y;
  node.width = static_cast<std::int16_t>(width);
  node.height = height;
  node.right = static_cast<std::int16_t>(x + width);
  node.bottom = y + height;
}

void SetButtonLook(ButtonChunk& b, ButtonLook look) {
  switch (look) {
    case ButtonLook::Normal: b.line = b.small1; break;
    case ButtonLook::Hover: b.line = b.small3; break;
    case ButtonLook::Pressed: b.line = b.small2; break;
  }
}

ButtonBars BuildButtonBars(int pageWidth, int pageHeight, const PageGeometry& geometry) {
  ButtonBars bars;

  bars.topBar = MakeBar(0, kTopPanelY, pageWidth, kTopPanelHeight, 1);
  // 3h wide, 15 apart; on a page too narrow for that the gaps and then the buttons shrink so
  // that the whole bar stays on the page.
  const int h = kTopPanelHeight - 10;
  const int n = static_cast<int>(std::size(kTopButtons));
  const int room = pageWidth - 20;
  // For example with h = 40 on a 1000-wide page: room is 980, (980 - 1320) / 10 is negative so the
  // gap becomes 4, and the width (980 - 40) / 11 = 85 lies within 40 to 120.
  const int gap = std::clamp((room - n * 3 * h) / (n - 1), 4, 15);
  const int width = std::clamp((room - (n - 1) * gap) / n, h, 3 * h);
  int x = 10;
  for (int p : kTopButtons) {
    AddButton(*bars.topBar, p, x, kTopPanelY, width, h);
    x += width + gap;
  }

  bars.rightEdge = MakeBar(0, 0, 0, 0, 0);
  for (int p : kRightEdgeButtons) {
    // 41, 42 and 43 are one another's neighbours: p + 1 and p + 2 are the next buttons' own
    // pictures, so these buttons keep their picture when hovered or pressed.
    ButtonChunk* b = AddButton(*bars.rightEdge, p, 0, 0, kEdgeButton, kEdgeButton);
    b->small2 = b->small3 = static_cast<std::int16_t>(p);
  }
  PlaceRightEdgeBar(*bars.rightEdge, pageWidth, pageHeight);

  bars.leftEdge = MakeBar(0, 0, 0, 0, 0);
  // The left column's buttons must be appended before the reading bar's, as ReadingBarStart counts
  // past them.
  int y = kTopPanelBottom + 10;
  for (int p : kLeftColumnButtons) {
    AddButton(*bars.leftEdge, p, 10, y, kColumnButton, kColumnButton);
    y += kColumnButton + kColumnGap;
  }
  for (int p : kReadingBarButtons) {
    AddButton(*bars.leftEdge, p, 10, y, kColumnButton, kColumnButton);
    y += kColumnButton + kColumnGap;
  }
  SpanChildren(*bars.leftEdge);

  // The search bar is centred but never closer than 80 pixels to the left edge.
  const int searchX = std::max(80, (pageWidth - kSearchBarWidth) / 2);
  const int searchY = kTopPanelBottom + 10;
  bars.searchBar = MakeBar(searchX, searchY, kSearchBarWidth, kSearchBarHeight, 29);
  Ink(*bars.searchBar);
  bars.searchBar->size = kSearchTextSize;  // a tree's characters are drawn at its root's size
  {
    // The input field must be the bar's first child: SearchText, SetSearchText and the click check
    // all read searchBar->first. It is inset 18 pixels on the left and leaves 40 on the right for
    // the go button.
    auto input = std::make_unique<chunk>();
    input->type = kCharBlock;
    input->level = 2;
    input->x = static_cast<std::int16_t>(searchX + 18);
    input->y = searchY;
    input->width = static_cast<std::int16_t>(kSearchBarWidth - 18 - 40);
    input->height = kSearchBarHeight;
    input->right = static_cast<std::int16_t>(input->x + input->width);
    input->bottom = searchY + kSearchBarHeight;
    input->size = kSearchTextSize;
    Append(*bars.searchBar, std::move(input));
  }
  AddButton(*bars.searchBar, button::kSearchGo, searchX + kSearchBarWidth - 30, searchY, 25, 25);
  bars.searchBar->hidden = 1;

  bars.kindBar = MakeBar(0, 0, 0, 0, 0);
  Ink(*bars.kindBar);
  bars.kindBar->size = kKindTextSize;
  const int kinds = static_cast<int>(kSearchKindCaptions.size());
  // The entries are centred under the search bar: with 6 captions they span 6 * 76 + 5 * 8 = 496
  // pixels, starting 12 pixels in from searchX.
  int kindX = searchX + (kSearchBarWidth - (kinds * kKindWidth + (kinds - 1) * kKindGap)) / 2;
  const int kindY = searchY + kSearchBarHeight + 6;
  for (std::size_t k = 0; k < kSearchKindCaptions.size(); ++k) {
    ButtonChunk* entry = AddButton(*bars.kindBar, kKindEntryPicture, kindX, kindY, kKindWidth, kKindHeight);
    // The index identifies the kind on a click and in SetCurrentKind.
    entry->index = static_cast<std::int32_t>(k);
    entry->caption = kSearchKindCaptions[k];
    FillBlock(*entry, kSearchKindCaptions[k], false);
    PlaceCaption(*entry, kKindTextSize, true);
    kindX += kKindWidth + kKindGap;
  }
  SpanChildren(*bars.kindBar);
  SetCurrentKind(*bars.kindBar, 0);
  bars.kindBar->hidden = 1;

  bars.scrollThumbs = MakeBar(0, 0, 0, 0, 0);
  // The first thumb is the row thumb and the second the column thumb, the order PlaceScrollThumb
  // reads them in.
  for (int picture : {106, 107}) {
    auto thumb = std::make_unique<StrollButtonChunk>(kThumbWidth);
    thumb->line = static_cast<std::int16_t>(picture);
    thumb->height = kThumbLength;
    thumb->hidden = 1;
    Append(*bars.scrollThumbs, std::move(thumb));
  }

  bars.annotationPanel = BuildAnnotationPanel(pageWidth, geometry);
  return bars;
}

void PlaceRightEdgeBar(chunk& bar, int pageWidth, int pageHeight) {
  int n = 0;
  for (const chunk* c = bar.first; c; c = c->next) ++n;
  // The stack of n buttons is n * 40 - 10 high and is centred, then shifted 100 down: 5 buttons on
  // an 800-high page start at (800 - 200 + 10) / 2 + 100 = 405.
  int y = (pageHeight - n * (kEdgeButton + kEdgeGap) + kEdgeGap) / 2 + 100;
  for (chunk* c = bar.first; c; c = c->next) {
    c->x = static_cast<std::int16_t>(pageWidth - 60);
    c->y = y;
    c->right = static_cast<std::int16_t>(c->x + c->width);
    c->bottom = y + c->height;
    y += kEdgeButton + kEdgeGap;
  }
  SpanChildren(bar);
}

ButtonChunk* ButtonAt(const chunk& bar, Point at) {
  // A hidden bar hides all its buttons, whatever their own flags.
  if (bar.hidden) return nullptr;
  for (chunk* c = bar.first; c; c = c->next) {
    auto* b = dynamic_cast<ButtonChunk*>(c);
    // Half-open bounds, so neighbouring buttons never both match; the first in child order wins.
    if (b && !b->hidden && at.x >= b->x && at.x < b->x + b->width && at.y >= b->y && at.y < b->y + b->height)
      return b;
  }
  return nullptr;
}

ButtonChunk* FindButton(const chunk& bar, int p) {
  for (chunk* c = bar.first; c; c = c->next) {
    auto* b = dynamic_cast<ButtonChunk*>(c);
    // Hidden buttons are found as well.
    if (b && ButtonPicture(*b) == p) return b;
  }
  return nullptr;
}

namespace {

// The first button of the reading bar within the left-edge bar.
chunk* ReadingBarStart(const chunk& leftEdge) {
  chunk* c = leftEdge.first;
  // Steps past as many children as the left column has buttons; null when there are fewer.
  for (std::size_t i = 0; c && i < std::size(kLeftColumnButtons); ++i) c = c->next;
  return c;
}

}  // namespace

bool ReadingBarShown(const chunk& leftEdge) {
  const chunk* first = ReadingBarStart(leftEdge);
  // Only the reading bar's first button is checked, since ToggleReadingBar always switches all of
  // them together.
  return first && !first->hidden;
}

void ToggleReadingBar(chunk& leftEdge) {
  const std::int32_t hidden = ReadingBarShown(leftEdge) ? 1 : 0;
  for (chunk* c = ReadingBarStart(leftEdge); c; c = c->next) c->hidden = hidden;
}

std::u16string SearchText(const chunk& searchBar) {
  std::u16string text;
  if (!searchBar.first) return text;
  for (const charItem* c = searchBar.first->firstChar; c; c = c->next) {
    text.push_back(c->ch);
    // A nonzero `low` is the second half of the character, so surrogate pairs come back whole.
    if (c->low) text.push_back(c->low);
  }
  return text;
}

void SetSearchText(chunk& searchBar, std::u16string_view text) {
  chunk* input = searchBar.first;
  if (!input) return;
  ClearBlock(*input);
  // An empty text leaves the field cleared with no characters.
  if (text.empty()) return;
  FillBlock(*input, text, false);
  PlaceCaption(*input, kSearchTextSize, false, 4);
}

void SetCurrentKind(chunk& kindBar, int kind) {
  for (chunk* c = kindBar.first; c; c = c->next) {
    if (auto* b = dynamic_cast<ButtonChunk*>(c))
      SetButtonLook(*b, b->index == kind ? ButtonLook::Pressed : ButtonLook::Normal);
  }
}

void PlaceScrollThumb(chunk& thumbs, bool columns, int position, int length, int trackStart, int trackLength,
                      int crossPosition) {
  chunk* rows = thumbs.first;
  chunk* cols = rows ? rows->next : nullptr;
  if (!rows || !cols) return;
  // Only the thumb for the text's direction is shown.
  rows->hidden = columns ? 1 : 0;
  cols->hidden = columns ? 0 : 1;
  chunk& thumb = columns ? *cols : *rows;
  const int travel = std::max(0, trackLength - kThumbLength);
  // Offset is travel times position over length, in 64-bit to avoid overflow: travel 500, position
  // 300 and length 1200 give 125; a length of 0 or less puts the thumb at the track's start.
  const int offset = length > 0 ? static_cast<int>(static_cast<long long>(travel) * std::clamp(position, 0, length) / length) : 0;
  // For columns the track runs across and the thumb is laid on its side, so width and height swap.
  if (columns) {
    thumb.x = static_cast<std::int16_t>(trackStart + offset);
    thumb.y = crossPosition;
    thumb.width = kThumbLength;
    thumb.height = kThumbWidth;
  } else {
    thumb.x = static_cast<std::int16_t>(crossPosition);
    thumb.y = trackStart + offset;
    thumb.width = kThumbWidth;
    thumb.height = kThumbLength;
  }
  thumb.right = static_cast<std::int16_t>(thumb.x + thumb.width);
  thumb.bottom = thumb.y + thumb.height;
}

}  // namespace zerrin
