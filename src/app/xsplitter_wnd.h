#pragma once
// CXSplitterWnd: the main window's client area, one row of two panes: the library tree on the
// left, which starts zero pixels wide, and the page view on the right.

#include <QSplitter>

#include "app/frame_geometry.h"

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

  // Lays the panes out with the tree `treeWidth` pixels wide and the view taking the rest.
  void SetTreeWidth(int treeWidth);

  // The collapse button on the bar: a click collapses the tree (or, after a right click on the
  // bar, widens it to the whole window); the next click restores the widths.
  void ToggleCollapse();
  void SwapCollapseDirection();
  const SplitterCollapse& collapse() const { return collapse_; }

 protected:
  QSplitterHandle* createHandle() override;

 private:
  CImportTreeView* const tree_;
  CImportView* const view_;
  SplitterCollapse collapse_;
};

}  // namespace zerrin
