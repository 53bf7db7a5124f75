#pragma once
// CImportTreeView: the library tree, the left pane of the main window. It starts empty and zero
// pixels wide; folders are opened into it by the library tree's commands.

#include <QTreeWidget>

namespace zerrin {

class CImportTreeView final : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CImportTreeView(QWidget* parent = nullptr);
};

}  // namespace zerrin
