/*
 * Listens for the tree view's export command and turns the current tree item into an EPUB file. A
 * chapter item is replaced by its parent, and the folder path comes from the tree logic. The
 * output path is the argument, or else it is asked for with a save dialog. WriteEpub then runs
 * with the look taken at that moment, and the reader is told either the written path or the
 * error's message.
 */
#include "app/tree_epub.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "app/main_frame.h"
#include "library/library_names.h"
#include "library/ui/import_tree_view.h"
#include "platform/message_box.h"
#include "platform/path.h"

namespace zerrin {

TreeEpub::TreeEpub(CMainFrame& frame, MessageBox& messages, std::function<EpubLook()> look)
    : frame_(frame), messages_(messages), look_(std::move(look)) {
  connect(&frame_.tree(), &CImportTreeView::treeCommand, this, [this](int command) {
    if (command == CImportTreeView::kExportEpub) ExportSelected();
  });
}

bool TreeEpub::ExportSelected(std::u16string outPath) {
  LibraryTree* tree = frame_.tree().logic();
  QTreeWidgetItem* selected = frame_.tree().currentItem();
  if (!tree || !selected) return false;
  TreeItem item = CImportTreeView::FromQt(selected);
  // A chapter stands for its book.
  if (IsChapterItemText(frame_.tree().Text(item)) && frame_.tree().Parent(item)) item = frame_.tree().Parent(item);
  const std::u16string folder = tree->FullPath(item);
  if (folder.empty()) return false;
  if (outPath.empty()) {
    // The suggested file lies on the desktop and is named after the folder's last part, with the
    // trailing separator removed and the number prefix split off, plus ".epub".
    const std::u16string name = SplitNumberPrefix(PathName(WithoutTrailingSeparator(folder))).display;
    const std::u16string desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdU16String();
    const QString chosen = QFileDialog::getSaveFileName(&frame_, QStringLiteral("导出EPUB"),
                                                        QString::fromStdU16String(JoinPath(desktop, name + u".epub")),
                                                        QStringLiteral("EPUB (*.epub)"));
    if (chosen.isEmpty()) return false;
    outPath = chosen.toStdU16String();
  }
  const Result<int> written = WriteEpub(folder, outPath, look_());
  if (!written) {
    Tell(messages_, written.error().message);
    return false;
  }
  Tell(messages_, u"已导出EPUB：" + outPath);
  return true;
}

}  // namespace zerrin
