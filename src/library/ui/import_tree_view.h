#pragma once
// CImportTreeView: the library tree, the left pane of the main window. It starts empty and zero
// pixels wide; folders are opened into it by the library tree's commands. The widget holds the
// items and paints them; what the items mean, and what selecting, renaming or deleting one does
// on disk and on the page, is LibraryTree's, which it drives.

#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "library/library_tree.h"

class QLineEdit;

namespace zerrin {

class XiaoshuoDlg;

class CImportTreeView final : public QTreeWidget, public TreeItems {
  Q_OBJECT

 public:
  // The tree menu's commands, in menu order.
  enum TreeCommand { kRename = 1, kNewChapter = 2, kNewFolder = 3, kDelete = 4, kImport = 5, kPublish = 6, kSearch = 7, kExportEpub = 8 };

  explicit CImportTreeView(QWidget* parent = nullptr);
  ~CImportTreeView() override;

  // Connects the tree to the disk, the page and the main window; until then it is inert.
  // All three must outlive the view.
  void Attach(FileSystem& files, TreePage& page, TreeHost& host);
  LibraryTree* logic() const { return logic_.get(); }

  // Shows `folder` in the tree (a recent entry when `recent`: an empty one leaves the tree
  // without a folder); false when the edited chapter could not be saved first.
  bool OpenFolder(std::u16string_view folder, bool recent = false);
  // Runs a tree command on the selected item (the context menu calls it).
  void OnTreeCommand(int command);
  // The tree reset as for opening a folder, then a new chapter below the selected item.
  void NewChapterInFreshTree();
  // Selects the next chapter (which loads it); false when there is none.
  bool SelectNextChapter();
  // The rename box while a rename is in progress, else null.
  QLineEdit* renameEditor() const { return editor_; }
  // Starts renaming `item` (not the root).
  void StartRename(QTreeWidgetItem* item);
  // The import dialog, made on first use.
  XiaoshuoDlg& importDialog();
  // The two colours of the background gradient, top and bottom.
  void SetBackgroundColours(QColor top, QColor bottom);
  QColor backgroundTop() const { return backgroundTop_; }
  QColor backgroundBottom() const { return backgroundBottom_; }

  static QTreeWidgetItem* ToQt(TreeItem item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
  static TreeItem FromQt(QTreeWidgetItem* item) { return reinterpret_cast<TreeItem>(item); }

  // TreeItems
  TreeItem Root() const override;
  TreeItem Parent(TreeItem item) const override;
  int ChildCount(TreeItem item) const override;
  TreeItem Child(TreeItem item, int index) const override;
  std::u16string Text(TreeItem item) const override;
  void SetText(TreeItem item, std::u16string_view text) override;
  TreeItem Insert(TreeItem parent, int index, std::u16string_view text) override;
  void Remove(TreeItem item) override;
  void RemoveAll() override;

 signals:
  // Commands the tree offers but other parts carry out (import, publish, search).
  void treeCommand(int command);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
  void DrawBranchLines(QPainter& painter, const QTreeWidgetItem& item, const QRect& row) const;

 private:
  void ShowMenu(QPoint globalPos);
  void FinishRename(bool accept);
  // The folder a new item goes into (the selected folder, or the selected chapter's) expanded.
  void ExpandTargetFolder(QTreeWidgetItem* selected);
  // Selects a new item and starts naming it; nothing for null.
  void ShowNewItem(TreeItem made);

  std::unique_ptr<LibraryTree> logic_;
  QTreeWidgetItem* hot_ = nullptr;
  bool filling_ = false;  // items change under the logic's hands: no selection runs
  QLineEdit* editor_ = nullptr;
  QTreeWidgetItem* renaming_ = nullptr;
  RenameEdit renameEdit_;
  QPointer<XiaoshuoDlg> importDialog_;  // a child of the tree
  QPixmap expanded_;
  QPixmap collapsed_;
  QColor backgroundTop_{0xF6, 0xF0, 0xE0};
  QColor backgroundBottom_{0xD8, 0xC8, 0xA8};
};

}  // namespace zerrin
