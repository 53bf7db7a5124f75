/*
 * Keeps the bars built by BuildButtonBars, rebuilds them when the page is resized, and turns
 * mouse, key and text events into button looks, dispatched actions, kind choices, annotation
 * choices and search-field edits. hovered_ and pressed_ point into bars_ and are recomputed from
 * the mouse; RestoreLooks derives every button's picture from them and from the shown state, so
 * each handler that changes any of these ends by calling it. Compose then hands the bars to the
 * screen each frame.
 */
#include "view/core/bars/bars_module.h"

#include <algorithm>

#include "view/core/paint/drawn_list.h"
#include "view/core/page/page_controller.h"
#include "view/core/paint/page_renderer.h"

namespace zerrin {
namespace {

constexpr int kListWheelStep = 10;  // pixels a notch scrolls an open list panel

// A half-open rectangle test with the node grown by `slack` pixels on every side; slack 5 on a box
// at x 100 of width 50 accepts x from 95 up to 154.
bool InsideGrown(const chunk& node, Point at, int slack) {
  return at.x >= node.x - slack && at.x < node.x + node.width + slack && at.y >= node.y - slack &&
         at.y < node.y + node.height + slack;
}

}  // namespace

BarsModule::BarsModule(PageController& page, PageActions& actions, BarsListener& listener)
    : page_(page), actions_(actions), listener_(listener) {}

// The page size is floored (width at the geometry's page width, height at 600) so a small window
// still gets a full layout.
void BarsModule::OnBuildBars() {
  const int width = std::max(page_.width(), page_.geometry().pageWidth);
  const int height = std::max(page_.height(), 600);
  // The shown states and typed text are read before the old bars are replaced, because the fresh
  // bars start with the search bar, kind bar and annotation panel hidden and the reading bar
  // shown.
  const bool hadBars = built();
  const bool searchShown = searchBarShown();
  const bool annotationShown = annotationPanelShown();
  const bool readingShown = !hadBars || readingBarShown();
  const std::u16string text = hadBars ? searchText() : std::u16string();

  bars_ = BuildButtonBars(width, height, page_.geometry());
  // The old buttons these pointed to were freed with the old bars.
  hovered_ = pressed_ = nullptr;
  page_.SetTopBarBottom(kTopPanelBottom);
  // A rebuild (the page changed size) keeps what the reader had switched on.
  bars_.searchBar->hidden = bars_.kindBar->hidden = searchShown ? 0 : 1;
  bars_.annotationPanel->hidden = annotationShown ? 0 : 1;
  // A first build has no earlier state, so the reading bar stays shown.
  if (!readingShown) ToggleReadingBar();
  SetSearchText(*bars_.searchBar, text);
  SetCurrentKind(*bars_.kindBar, searchKind_);
  RestoreLooks();
}

void BarsModule::OnPageResized(int /*width*/, int /*height*/) {
  if (built()) OnBuildBars();
}

// --- Looks

ButtonLook BarsModule::RestingLook(const ButtonChunk& b) const {
  // Only the three switch buttons rest pressed, mirroring whether their part is shown.
  switch (ButtonPicture(b)) {
    case button::kSearch: return searchBarShown() ? ButtonLook::Pressed : ButtonLook::Normal;
    case button::kAnnotate: return annotationPanelShown() ? ButtonLook::Pressed : ButtonLook::Normal;
    case button::kReadingBar: return readingBarShown() ? ButtonLook::Pressed : ButtonLook::Normal;
    default: return ButtonLook::Normal;
  }
}

// Precedence is pressed, then hovered, then the resting look. The kind bar is redrawn separately:
// its current kind stays pressed and a hovered entry only gets the hover look when it is not the
// current kind.
void BarsModule::RestoreLooks() {
  for (chunk* bar : {bars_.topBar.get(), bars_.rightEdge.get(), bars_.leftEdge.get(), bars_.searchBar.get()}) {
    if (!bar) continue;
    for (chunk* c = bar->first; c; c = c->next) {
      auto* b = dynamic_cast<ButtonChunk*>(c);
      if (!b) continue;
      const ButtonLook look = b == pressed_ ? ButtonLook::Pressed : b == hovered_ ? ButtonLook::Hover : RestingLook(*b);
      SetButtonLook(*b, look);
    }
  }
  if (bars_.kindBar) {
    SetCurrentKind(*bars_.kindBar, searchKind_);
    auto* entry = hovered_ && hovered_->parent == bars_.kindBar.get() ? hovered_ : nullptr;
    if (entry && entry->index != searchKind_) SetButtonLook(*entry, ButtonLook::Hover);
  }
}

// Any kind outside 0-5 falls back to 0.
void BarsModule::SetSearchKind(int kind) {
  if (kind < 0 || kind > 5) kind = 0;
  searchKind_ = kind;
  RestoreLooks();
}

template <class F>
void BarsModule::ForEachReachableBar(std::optional<Point> mouse, F&& f) const {
  // Order decides which bar wins an overlapping click: search and kind bars, the right edge, the
  // left edge (chapter page only), then the top bar. The edge bars are offered only when the
  // shown-edge checks accept the mouse position.
  const IntRect page{0, 0, page_.width(), page_.height()};
  if (searchBarShown()) {
    f(*bars_.searchBar);
    f(*bars_.kindBar);
  }
  if (ShowsRightEdgeButtons(page, mouse)) f(*bars_.rightEdge);
  if (page_.shownScreen() == ScreenId::ChapterPage && ShowsLeftEdgeButtons(page, mouse)) f(*bars_.leftEdge);
  f(*bars_.topBar);
}

ButtonChunk* BarsModule::ButtonUnder(Point at) const {
  ButtonChunk* found = nullptr;
  ForEachReachableBar(at, [&](const chunk& bar) {
    // The first bar that has a button under the point wins; later bars are not asked.
    if (!found) found = ButtonAt(bar, at);
  });
  return found;
}

void BarsModule::OnMouseMove(std::optional<Point> at) {
  mouse_ = at;
  if (!built()) return;
  hovered_ = at ? ButtonUnder(*at) : nullptr;
  RestoreLooks();
}

// --- Clicks

bool BarsModule::OnClick(Point at, MouseButton button) {
  // Every left click first drops the field's focus; only a click inside the field, or on the
  // search panel beside it, gives it back.
  if (!built() || button != MouseButton::Left) return false;
  const bool wasFocused = inputFocused_;
  inputFocused_ = false;

  // The open annotation panel, grown by 5 pixels, takes any click first, even one between its
  // entries.
  if (annotationPanelShown() && InsideGrown(*bars_.annotationPanel, at, 5)) {
    if (const chunk* entry = ListEntryAt(*bars_.annotationPanel, at)) listener_.Annotate(entry->index);
    return true;
  }
  if (searchBarShown()) {
    const chunk* input = bars_.searchBar->first;
    if (input && InsideGrown(*input, at, 0)) {
      inputFocused_ = true;
      return true;
    }
    // A kind entry only changes the current kind; it is not dispatched as a button.
    if (ButtonChunk* kind = ButtonAt(*bars_.kindBar, at)) {
      searchKind_ = kind->index;
      RestoreLooks();
      return true;
    }
  }
  ButtonChunk* hit = ButtonUnder(at);
  if (!hit) {
    // A click on the search bar's panel beside its field keeps the field's focus.
    if (searchBarShown() && InsideGrown(*bars_.searchBar, at, 5)) {
      inputFocused_ = wasFocused;
      return true;
    }
    return false;
  }
  // The button shows pressed until OnRelease, whatever the dispatched action does to the bars.
  pressed_ = hit;
  RestoreLooks();
  DispatchButton(ButtonPicture(*hit), actions_);
  return true;
}

void BarsModule::OnRelease(Point at, MouseButton /*button*/) {
  if (!pressed_) return;
  pressed_ = nullptr;
  // Recomputes the hover from the release point, so the button shows hovered if the mouse is still
  // on it.
  OnMouseMove(at);
}

bool BarsModule::OnWheel(Point at, int delta) {
  if (!annotationPanelShown() || !InsideGrown(*bars_.annotationPanel, at, 5)) return false;
  chunk& panel = *bars_.annotationPanel;
  // Moves the panel by `delta` scaled to kListWheelStep pixels per kWheelNotch; one notch of
  // positive delta moves it 10 pixels down.
  PlaceDrawnList(panel, panel.x, panel.y + delta * kListWheelStep / kWheelNotch, page_.geometry());
  return true;
}

// --- The search bar's input field

bool BarsModule::OnKey(const KeyInput& key) {
  if (!inputFocused_ || !searchBarShown()) return false;
  std::u16string text = searchText();
  switch (key.key) {
    case PageKey::Backspace:
      if (!text.empty()) {
        text.pop_back();
        // Drops a whole surrogate pair: for "a" followed by U+1F600 (D83D DE00) the first pop
        // removes DE00 and the high half D83D is then removed too, leaving "a".
        if (!text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00) text.pop_back();
      }
      SetSearchText(*bars_.searchBar, text);
      return true;
    case PageKey::Enter: DispatchButton(button::kSearchGo, actions_); return true;
    case PageKey::Escape: inputFocused_ = false; return true;
    default: return false;
  }
}

bool BarsModule::OnText(std::u16string_view text) {
  if (!inputFocused_ || !searchBarShown()) return false;
  std::u16string typed = searchText();
  // Control characters below 0x20, such as tab or newline, are not typed.
  for (char16_t c : text)
    if (c >= 0x20) typed.push_back(c);
  SetSearchText(*bars_.searchBar, typed);
  return true;
}

std::u16string BarsModule::searchText() const { return bars_.searchBar ? SearchText(*bars_.searchBar) : u""; }

// --- Switches

void BarsModule::ToggleSearchBar() {
  // Opening the search bar focuses its field; closing it drops the focus. The bars must already be
  // built.
  const std::int32_t hidden = searchBarShown() ? 1 : 0;
  bars_.searchBar->hidden = bars_.kindBar->hidden = hidden;
  inputFocused_ = !hidden;
  RestoreLooks();
}

void BarsModule::ToggleReadingBar() {
  zerrin::ToggleReadingBar(*bars_.leftEdge);
  RestoreLooks();
}

void BarsModule::ToggleAnnotationPanel() {
  bars_.annotationPanel->hidden = annotationPanelShown() ? 1 : 0;
  RestoreLooks();
}

std::optional<Point> BarsModule::ButtonCentre(int p) const {
  // Hidden bars and buttons are not skipped, and the search bar is searched first, so a picture
  // present in several bars resolves to the first bar in this order.
  for (const chunk* bar : {bars_.searchBar.get(), bars_.rightEdge.get(), bars_.leftEdge.get(), bars_.topBar.get()}) {
    if (!bar) continue;
    if (const ButtonChunk* b = FindButton(*bar, p)) return Point{b->x + b->width / 2, b->y + b->height / 2};
  }
  return std::nullopt;
}

// --- Drawing

void BarsModule::PlaceThumb(ReadingScreen& screen) const {
  const chunk* shown = screen.shownText.root;
  if (!shown || !bars_.scrollThumbs) return;
  const bool columns = shown->vertical != 0;
  // The thumb follows whichever screen is shown; any screen not named here uses the results
  // screen's scroll.
  const int scroll = page_.shownScreen() == ScreenId::ChapterPage ? page_.chapterScreen().scroll()
                     : page_.shownScreen() == ScreenId::LibraryPage ? page_.libraryScreen().scroll()
                     : page_.shownScreen() == ScreenId::Contents ? page_.contentsScreen().scroll()
                                                                  : page_.resultsScreen().scroll();
  const int top = page_.TreeTop();
  // The track runs from the tree's top to 10 pixels above the page bottom, and the 35-pixel-wide
  // thumb sits flush against the page's right edge.
  PlaceScrollThumb(*bars_.scrollThumbs, columns, scroll, shown->height, top, screen.page.height() - top - 10,
                   screen.page.right - 35);
}

void BarsModule::Compose(ReadingScreen& screen) const {
  if (!built()) return;
  screen.bars.topBar = ScreenTree{bars_.topBar.get(), {}};
  screen.bars.topBarSecondRow = ScreenTree{bars_.searchBar.get(), {}};
  screen.bars.topBarButtons = ScreenTree{bars_.kindBar.get(), {}};
  // Another module's open list (the voice list) stays unless the annotation panel is open.
  if (!screen.listOverlay.shown() || annotationPanelShown()) screen.listOverlay = ScreenTree{bars_.annotationPanel.get(), {}};
  screen.rightEdgeButtons = ScreenTree{bars_.rightEdge.get(), {}};
  // The left edge bar is only handed over on the chapter page, matching where clicks can reach it.
  if (page_.shownScreen() == ScreenId::ChapterPage) screen.leftEdgeButtons = ScreenTree{bars_.leftEdge.get(), {}};
  PlaceThumb(screen);
  screen.scrollBar = ScreenTree{bars_.scrollThumbs.get(), {}};
}

}  // namespace zerrin
