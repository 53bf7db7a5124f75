#pragma once
// The screens the page shows, one at a time as "the tree on screen": the chapter page and the
// drawn lists (library page, contents, search results). Each owns its tree and answers the
// input that no module took. Interface thread only.

#include <algorithm>

#include "document/chapter.h"
#include "document/page_geometry.h"
#include "view/core/layout/page_input.h"
#include "view/core/paint/page_renderer.h"

namespace zerrin {

enum class ScreenId { ChapterPage, LibraryPage, Contents, SearchResults };

class PageScreen {
 public:
  explicit PageScreen(ScreenId id) : id_(id) {}
  virtual ~PageScreen() = default;
  PageScreen(const PageScreen&) = delete;
  PageScreen& operator=(const PageScreen&) = delete;

  ScreenId id() const { return id_; }
  // The tree; null while the screen has not been built.
  virtual chunk* root() const = 0;
  virtual TreeStyle style() const { return {}; }
  virtual bool OnClick(Point at, MouseButton button) = 0;
  // `top` is where the tree starts below the top bar. The wheel scrolls 25 pixels a notch
  // (proportionally for finer wheels); returns whether the tree moved.
  bool OnWheel(int delta, int top, const PageGeometry& geometry);
  // The scroll position clamped to 0 .. the tree's height less the visible height (the last
  // screen ends with the tree's end at the page's bottom); the root's y becomes `top` - position
  // and the tree is placed again.
  void ScrollTo(int position, int top, const PageGeometry& geometry);
  // How much of a tree shows below its `top`: the page's height less that top.
  void SetVisibleHeight(int height) { visibleHeight_ = std::max(height, 0); }
  // Back to the top (a fresh tree on screen).
  void ResetScroll() { scroll_ = 0; }
  int scroll() const { return scroll_; }

 protected:
  // Puts the tree's root at (x, y) and places the tree again.
  virtual void Place(chunk& tree, int x, int y, const PageGeometry& geometry);

 private:
  ScreenId id_;
  int scroll_ = 0;
  int visibleHeight_ = 0;
};

// The chapter on display. A left click places the caret at the character under the point.
class ChapterScreen final : public PageScreen {
 public:
  explicit ChapterScreen(const PageGeometry& geometry) : PageScreen(ScreenId::ChapterPage), geometry_(geometry) {}

  chunk* root() const override { return chapter_.root.get(); }
  TreeStyle style() const override { return TreeStyle{.chapter = true, .face = face_, .codeFace = codeFace_}; }
  // The page's faces for chapters that name none (empty: the default faces).
  void SetFaces(std::u16string face, std::u16string codeFace) {
    face_ = std::move(face);
    codeFace_ = std::move(codeFace);
  }
  const std::u16string& face() const { return face_; }
  const std::u16string& codeFace() const { return codeFace_; }
  bool OnClick(Point at, MouseButton button) override;

  Chapter& chapter() { return chapter_; }
  const Chapter& chapter() const { return chapter_; }
  // Replaces the chapter on display (the caller has saved the old one).
  void Show(Chapter chapter);

 private:
  const PageGeometry& geometry_;
  Chapter chapter_;
  std::u16string face_, codeFace_;
};

// A drawn list (library page, contents, search results; drawn_list.h). Its tree is built by
// the subsystem that fills the list, which also answers its clicks; until then the screen is
// empty.
class ListScreen final : public PageScreen {
 public:
  explicit ListScreen(ScreenId id) : PageScreen(id) {}
  chunk* root() const override { return tree_.get(); }
  bool OnClick(Point, MouseButton) override { return false; }
  void SetTree(ChunkPtr tree) { tree_ = std::move(tree); ResetScroll(); }

 protected:
  void Place(chunk& tree, int x, int y, const PageGeometry& geometry) override;

 private:
  ChunkPtr tree_;
};

}  // namespace zerrin
