#include "app/xsplitter_wnd.h"

#include "library/ui/import_tree_view.h"
#include "view/widget/import_view.h"

namespace zerrin {

CXSplitterWnd::CXSplitterWnd(CImportView* view, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), tree_(new CImportTreeView(this)), view_(view) {
  addWidget(tree_);
  addWidget(view_);
  // One pixel between the panes; the tree keeps its width when the window changes size.
  setHandleWidth(1);
  setChildrenCollapsible(true);
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  SetTreeWidth(0);
}

void CXSplitterWnd::SetTreeWidth(int treeWidth) {
  const int total = orientation() == Qt::Horizontal ? width() : height();
  setSizes({treeWidth, qMax(total - treeWidth - handleWidth(), 1)});
}

}  // namespace zerrin
