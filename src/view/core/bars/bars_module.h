#pragma once
// The page's drawn bars as a module of the page controller: it builds them at the first update,
// shows them (the edge bars only near their edges), gives buttons their look under the mouse and
// while pressed, routes clicks on them to the dispatcher, and owns the search bar's input field,
// the kind bar and the annotation panel.

#include <optional>
#include <string>

#include "view/core/bars/button_bars.h"
#include "view/core/bars/page_dispatch.h"
#include "view/core/page/page_module.h"

namespace zerrin {

class PageController;

// What the bars ask of the page beyond the buttons' actions.
class BarsListener {
 public:
  virtual ~BarsListener() = default;
  // Entry `style` of the annotation panel was chosen.
  virtual void Annotate(int style) = 0;
};

class BarsModule final : public PageModule {
 public:
  // `page`, `actions` and `listener` must outlive the module.
  BarsModule(PageController& page, PageActions& actions, BarsListener& listener);

  std::string_view Name() const override { return "bars"; }
  void OnBuildBars() override;
  bool OnClick(Point at, MouseButton button) override;
  void OnRelease(Point at, MouseButton button) override;
  void OnMouseMove(std::optional<Point> at) override;
  bool OnWheel(Point at, int delta) override;
  bool OnKey(const KeyInput& key) override;
  bool OnText(std::u16string_view text) override;
  void OnPageResized(int width, int height) override;
  void Compose(ReadingScreen& screen) const override;

  // The switches of the top bar.
  void ToggleSearchBar();
  void ToggleReadingBar();
  void ToggleAnnotationPanel();

  bool built() const { return bars_.topBar != nullptr; }
  const ButtonBars& bars() const { return bars_; }
  bool searchBarShown() const { return bars_.searchBar && !bars_.searchBar->hidden; }
  bool annotationPanelShown() const { return bars_.annotationPanel && !bars_.annotationPanel->hidden; }
  bool readingBarShown() const { return bars_.leftEdge && ReadingBarShown(*bars_.leftEdge); }
  std::u16string searchText() const;
  int searchKind() const { return searchKind_; }
  // The kind bar's current kind (0-5), as the settings or the search dialog choose it.
  void SetSearchKind(int kind);
  // Where a bar button is drawn (its centre), for tests and hit checks; none when absent.
  std::optional<Point> ButtonCentre(int p) const;

 private:
  // The bars a click or the mouse can reach now, in the order they are offered a click.
  template <class F>
  void ForEachReachableBar(std::optional<Point> mouse, F&& f) const;
  ButtonChunk* ButtonUnder(Point at) const;
  // The look a button rests in: pressed while the state it switches is on.
  ButtonLook RestingLook(const ButtonChunk& b) const;
  void RestoreLooks();
  void PlaceThumb(ReadingScreen& screen) const;

  PageController& page_;
  PageActions& actions_;
  BarsListener& listener_;
  ButtonBars bars_;
  ButtonChunk* hovered_ = nullptr;
  ButtonChunk* pressed_ = nullptr;
  std::optional<Point> mouse_;
  bool inputFocused_ = false;  // typing goes to the search bar's input field
  int searchKind_ = 0;
};

}  // namespace zerrin
