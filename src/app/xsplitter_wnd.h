#pragma once
// CXSplitterWnd: the main window's client area, one row of two panes: the library tree on the
// left, which starts zero pixels wide, and the page view on the right.

#include <QImage>
#include <QSplitter>

#include "app/frame_geometry.h"
#include "app/settings.h"

namespace zerrin {

class CImportTreeView;
class CImportView;

class CXSplitterWnd final : public QSplitter {
  Q_OBJECT

 public:
  // Creates both panes; they are children of the splitter. `view` is the page view, made by
  // the caller with what it needs; the splitter takes it over.
  CXSplitterWnd(CImportView* view, QWidget* parent = nullptr);

  CImportTreeView& tree() const { return *tree_; }
  CImportView& view() const { return *view_; }

  // The bar between the panes: 2 pixels, the 8-pixel collapse button, and nothing more.
  static constexpr int kBarWidth = 10;
  // The width the tree opens at until the reader drags it to another.
  static constexpr int kOpenTreeWidth = kDefaultTreeWidth;

  // Lays the panes out with the tree `treeWidth` pixels wide and the view taking the rest.
  void SetTreeWidth(int treeWidth);
  // Opens a closed tree at its last width (at first kOpenTreeWidth); an open tree stays as it is.
  void OpenTree();
  int treeWidth() const;
  // The width OpenTree opens the tree at.
  int openWidth() const { return openWidth_; }
  void SetOpenWidth(int width) { openWidth_ = width; }

  // The collapse button on the bar: a click collapses the tree (or, after a right click on the
  // bar, widens it to the whole window); the next click restores the widths.
  void ToggleCollapse();
  void SwapCollapseDirection();
  const SplitterCollapse& collapse() const { return collapse_; }
  // Where the collapse button lies, in the splitter's coordinates; whether a click on it opens
  // or widens the tree (else it closes it); the picture it is drawn with.
  FrameRect ButtonRect() const;
  bool ButtonOpens() const;
  const QImage& ButtonPicture() const;

 signals:
  // The tree pane has just opened from zero width (its button, or OpenTree).
  void treeOpened();

 protected:
  QSplitterHandle* createHandle() override;

 private:
  CImportTreeView* const tree_;
  CImportView* const view_;
  SplitterCollapse collapse_;
  int openWidth_ = kOpenTreeWidth;
  // The button pictures 244 (pointing left), 246 (right), 243 (up), 242 (down).
  static constexpr int kPictureNumbers[4] = {244, 246, 243, 242};
  QImage pictures_[4];
};

}  // namespace zerrin
