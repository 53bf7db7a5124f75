#include "library/ui/import_tree_view.h"

namespace zerrin {

CImportTreeView::CImportTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setMinimumWidth(0);
}

}  // namespace zerrin
