#pragma once
// CXSplitterWnd: the main window's client area, one row of two panes: the library tree on the
// left, which starts zero pixels wide, and the page view on the right.

#include <QSplitter>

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

 private:
  CImportTreeView* const tree_;
  CImportView* const view_;
};

}  // namespace zerrin
