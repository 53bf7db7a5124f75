/*
 * Owns the publishing runner for the object's life and starts runs from the tree's publish
 * command. The runner's events set the window title or report errors on the page view. Its blog
 * connector asks the runner itself whether a stop was requested.
 */
#include "app/tree_publish.h"

#include "app/main_frame.h"
#include "library/ui/import_tree_view.h"
#include "pinyin/pinyin_lookup.h"
#include "app/publish_ui/publish_dialog.h"
#include "app/import_view.h"

namespace zerrin {

TreePublish::TreePublish(CMainFrame& frame, HttpClient& http, const std::u16string& programFolder)
    : frame_(frame),
      events_(
          this, [this](const std::u16string& title) { frame_.SetWindowText(title); },
          [this](const std::u16string& message) { frame_.view().Report(MakeError(ErrorCode::Unavailable, message)); }),
      runner_(std::make_unique<PublishRunner>(
          HttpBlogConnector(http, {.stopRequested = [this] { return runner_->StopRequested(); }}),
          PinyinDataPath(programFolder), events_, [this] { return AskBlogLogin(&frame_); })) {
  connect(&frame_.tree(), &CImportTreeView::treeCommand, this, [this](int command) {
    if (command == CImportTreeView::kPublish) PublishSelected();
  });
}

TreePublish::~TreePublish() {
  // The stop is requested first so that WaitIdle does not wait for the whole run.
  runner_->RequestStop();
  runner_->WaitIdle();
}

bool TreePublish::PublishSelected() {
  LibraryTree* tree = frame_.tree().logic();
  QTreeWidgetItem* selected = frame_.tree().currentItem();
  if (!tree || !selected) return false;
  const TreeItem item = CImportTreeView::FromQt(selected);
  // Any item whose text is not a chapter's is published as a folder.
  const bool isFolder = !IsChapterItemText(frame_.tree().Text(item));
  return runner_->StartPublishing(tree->rootFolder(), tree->FullPath(item), isFolder);
}

}  // namespace zerrin
