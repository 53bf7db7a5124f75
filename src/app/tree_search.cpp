#include "app/tree_search.h"

#include "app/main_frame.h"
#include "library/ui/import_tree_view.h"
#include "platform/file_system.h"
#include "app/import_view.h"
#include "platform/path.h"

namespace zerrin {
namespace {

// The last name of `path` and the rest before it.
std::pair<std::u16string, std::u16string> SplitLast(std::u16string_view path) {
  path = WithoutTrailingSeparator(path);
  return {std::u16string(ParentPath(path)), std::u16string(PathName(path))};
}

}  // namespace

TreeSearch::TreeSearch(CMainFrame& frame, int& kind)
    : frame_(frame),
      kind_(kind),
      search_(
          // Queued to this object: a call still in the queue when it goes is dropped.
          [this](std::function<void()> task) { QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection); },
          FrameSearch::Events{
              .title = [this](const std::u16string& text) { frame_.SetWindowText(text); },
              .written = [this](const FolderSearchOutcome& outcome) { ShowWritten(outcome); },
              .report = [this](const Error& error) { frame_.view().Report(error); },
          },
          SearchCacheFolder(frame.view().environment().programFolder)) {
  connect(&frame_.tree(), &CImportTreeView::treeCommand, this, [this](int command) {
    if (command == CImportTreeView::kSearch) OpenDialog();
  });
}

TreeSearch::~TreeSearch() = default;

void TreeSearch::OpenDialog() {
  if (!dialog_) {
    dialog_ = new CParseDlg(&frame_);
    dialog_->setWindowFlag(Qt::Window);
    connect(dialog_, &CParseDlg::searchRequested, this,
            [this](const QString& text, int kind) { SearchSelected(text.toStdU16String(), kind); });
  }
  dialog_->Open(kind_);
}

bool TreeSearch::SearchSelected(const std::u16string& text, int kind) {
  kind_ = kind;
  if (BarsModule* bars = frame_.view().reader().bars) bars->SetSearchKind(kind);
  LibraryTree* tree = frame_.tree().logic();
  QTreeWidgetItem* selected = frame_.tree().currentItem();
  if (!tree || !selected || text.empty()) return false;
  return search_.Start(tree->FullPath(CImportTreeView::FromQt(selected)),
                       SearchQuery(text, static_cast<SearchKind>(kind)));
}

void TreeSearch::ShowWritten(const FolderSearchOutcome& outcome) {
  LibraryTree* tree = frame_.tree().logic();
  if (!tree) return;
  // The tree may have changed meanwhile: the scope is found again by its path.
  const TreeItem scope = tree->ItemAt(outcome.scope);
  if (!scope) return;
  const auto [textFolder, kindWord] = SplitLast(outcome.resultFolder);
  tree->ShowSearchResults(scope, SplitLast(textFolder).second, kindWord);
  // Expanding an item reads its children again from disk, so each item is looked up afresh
  // after its parent has expanded.
  const std::u16string resultsFolder = SplitLast(textFolder).first;
  for (const std::u16string& path : {outcome.scope, resultsFolder, textFolder, outcome.resultFolder}) {
    if (QTreeWidgetItem* item = CImportTreeView::ToQt(tree->ItemAt(path))) frame_.tree().expandItem(item);
  }
}

}  // namespace zerrin
