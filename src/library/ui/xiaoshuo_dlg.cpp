/*
 * Builds the novel import dialog and runs its import on a worker thread. The mode and path come
 * from Browse, SetFiles or SetFolder. Run resolves the target folder from the tree's current item,
 * keeps it as names from the root, and starts RunTreeImport with a copy of the request. Each
 * report from the worker is queued under writtenMutex_, and at most one DrainAdded is posted to
 * the dialog's thread, which updates the bar and status and inserts the new items into the tree. A
 * last posted call drains the rest and runs Finished, which joins the thread and restores the
 * buttons.
 */
#include "library/ui/xiaoshuo_dlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/ui/import_tree_view.h"

namespace zerrin {

// Every child widget is parented to the dialog, and the dialog to the tree, so all are destroyed
// with the tree.
XiaoshuoDlg::XiaoshuoDlg(CImportTreeView& tree)
    : QDialog(&tree),
      tree_(tree),
      mode_(new QComboBox(this)),
      path_(new QLineEdit(this)),
      markerA_(new QLineEdit(this)),
      markerB_(new QLineEdit(this)),
      number_(new QLineEdit(this)),
      bar_(new QProgressBar(this)),
      status_(new QLabel(this)),
      run_(new QPushButton(QStringLiteral("导入"), this)),
      stop_(new QPushButton(QStringLiteral("停止"), this)) {
  setWindowTitle(QStringLiteral("导入小说"));
  setModal(false);
  // Index 0 is file mode and 1 is folder mode; SetFiles and SetFolder switch to theirs, and Browse
  // opens the matching chooser.
  mode_->addItems({QStringLiteral("加载TXT文件"), QStringLiteral("加载文件夹")});
  auto* browse = new QPushButton(QStringLiteral("浏览…"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(path_);
  pathRow->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(mode_);
  form->addRow(QStringLiteral("路径"), pathRow);
  form->addRow(QStringLiteral("标记A"), markerA_);
  form->addRow(QStringLiteral("标记B"), markerB_);
  form->addRow(QStringLiteral("编号"), number_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(run_);
  buttons->addWidget(stop_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(bar_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  stop_->setEnabled(false);
  // The path changes only through Browse, SetFiles and SetFolder.
  path_->setReadOnly(true);

  connect(browse, &QPushButton::clicked, this, &XiaoshuoDlg::Browse);
  connect(run_, &QPushButton::clicked, this, &XiaoshuoDlg::Run);
  connect(stop_, &QPushButton::clicked, this, &XiaoshuoDlg::StopImport);
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Cancel forgets the chosen files and folder and hides the dialog; it does not set cancel_, so
    // a running import goes on.
    files_.clear();
    folder_.clear();
    path_->clear();
    hide();
  });
}

XiaoshuoDlg::~XiaoshuoDlg() {
  // cancel_ is set first so RunTreeImport is asked to stop before the join waits for it.
  cancel_ = true;
  JoinWorker();
}

void XiaoshuoDlg::SetFiles(std::vector<std::u16string> files) {
  mode_->setCurrentIndex(0);
  files_ = std::move(files);
  folder_.clear();
  QStringList shown;
  for (const std::u16string& file : files_) shown << QString::fromStdU16String(file);
  path_->setText(shown.join(QStringLiteral("; ")));
}

void XiaoshuoDlg::SetFolder(std::u16string folder) {
  mode_->setCurrentIndex(1);
  folder_ = std::move(folder);
  files_.clear();
  path_->setText(QString::fromStdU16String(folder_));
}

void XiaoshuoDlg::Browse() {
  if (mode_->currentIndex() == 0) {
    // An empty list means the chooser was cancelled, and the current choice stays.
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QString(), QString(), QStringLiteral("*.txt (*.txt)"));
    if (chosen.isEmpty()) return;
    std::vector<std::u16string> files;
    for (const QString& file : chosen) files.push_back(file.toStdU16String());
    SetFiles(std::move(files));
  } else {
    const QString folder = QFileDialog::getExistingDirectory(this);
    if (!folder.isEmpty()) SetFolder(folder.toStdU16String());
  }
}

void XiaoshuoDlg::Run() {
  if (importing()) return;
  // With nothing chosen, Run only hides the dialog.
  if (files_.empty() && folder_.empty()) {
    hide();
    return;
  }
  LibraryTree* logic = tree_.logic();
  QTreeWidgetItem* target = tree_.currentItem();
  // Nothing starts without an attached logic and a selected item.
  if (!logic || !target) return;
  // A selected chapter stands for its parent folder, which also becomes the current item.
  if (target->parent() && IsChapterItemText(target->text(0).toStdU16String())) {
    target = target->parent();
    tree_.setCurrentItem(target);
  }
  // The folder is expanded, and so read from disk, before any item is added to it; items that
  // Added inserts later are then not dropped by an expansion.
  target->setExpanded(true);
  // A joinable std::thread must not be assigned to, or std::terminate is called; a finished worker
  // that was not joined yet is joined here.
  JoinWorker();
  target_ = logic->NamesOf(CImportTreeView::FromQt(target));

  TreeImportRequest request;
  request.targetFolder = logic->FullPath(target_);
  request.files = files_;
  request.folder = folder_;
  request.markerA = markerA_->text().toStdU16String();
  request.markerB = markerB_->text().toStdU16String();
  cancel_ = false;
  finished_ = false;
  progress_ = {};
  // A 0..0 range shows a busy bar until a report gives a file total.
  bar_->setRange(0, 0);
  run_->setEnabled(false);
  stop_->setEnabled(true);
  status_->setText(QStringLiteral("正在导入…"));

  // The worker only reads files and writes chapter files; everything the window shows is
  // handed back to this thread.
  const std::weak_ptr<int> alive = alive_;
  worker_ = std::thread([this, request, alive] {
    const auto post = [this, alive](std::function<void()> task) {
      // With `this` as the context object, the task is queued to the dialog's thread.
      QMetaObject::invokeMethod(this, [alive, task = std::move(task)] {
        if (alive.lock()) task();
      }, Qt::QueuedConnection);
    };
    // This callback runs on the worker: it only appends under the mutex and posts a drain when
    // none is waiting already.
    RunTreeImport(request, cancel_, [&](const std::vector<std::u16string>& names, const TreeImportProgress& progress) {
      std::lock_guard lock(writtenMutex_);
      written_.push_back({names, progress});
      if (drainQueued_) return;
      drainQueued_ = true;
      post([this] { DrainAdded(); });
    });
    // Posted after RunTreeImport returns, so it runs after every earlier drain and shows the last
    // reports before Finished.
    post([this] {
      DrainAdded();
      Finished();
    });
  });
}

// Only sets the flag; the buttons and status change when Finished runs.
void XiaoshuoDlg::StopImport() { cancel_ = true; }

void XiaoshuoDlg::DrainAdded() {
  std::vector<Written> batch;
  {
    std::lock_guard lock(writtenMutex_);
    // Swapping under the lock takes the whole backlog, and drainQueued_ is reset with it, so a
    // report arriving after this posts a new drain.
    batch.swap(written_);
    drainQueued_ = false;
  }
  // Added runs outside the lock, so the worker is not held up while the tree is updated.
  for (const Written& w : batch) Added(w.names, w.progress);
}

void XiaoshuoDlg::Added(const std::vector<std::u16string>& names, const TreeImportProgress& progress) {
  progress_ = progress;
  // A zero total keeps the busy range.
  if (progress.filesTotal > 0) bar_->setRange(0, progress.filesTotal);
  bar_->setValue(progress.filesDone);
  status_->setText(QStringLiteral("文件 %1/%2，章节 %3").arg(progress.filesDone).arg(progress.filesTotal).arg(progress.chaptersWritten));
  // A report without names only updates the progress.
  if (names.empty()) return;
  // Find the target again, then each name below it, inserting what is missing.
  QTreeWidgetItem* at = tree_.topLevelItemCount() ? tree_.topLevelItem(0) : nullptr;
  // target_ is walked from the root by exact text; if a step is gone, e.g. renamed or deleted
  // meanwhile, the names are dropped.
  for (const std::u16string& name : target_) {
    if (!at) return;
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < at->childCount() && !next; ++i)
      if (at->child(i)->text(0).toStdU16String() == name) next = at->child(i);
    at = next;
  }
  // Each name lies one level below the one before it, e.g. a book folder and then a chapter, and
  // is appended when its parent does not have it yet.
  for (const std::u16string& name : names) {
    if (!at) return;
    // New chapters come in name order: the item wanted is most often the last one.
    const QString text = QString::fromStdU16String(name);
    const int count = at->childCount();
    QTreeWidgetItem* next = count > 0 && at->child(count - 1)->text(0) == text ? at->child(count - 1) : nullptr;
    for (int i = 0; i < count && !next; ++i)
      if (at->child(i)->text(0) == text) next = at->child(i);
    if (!next) next = CImportTreeView::ToQt(tree_.Insert(CImportTreeView::FromQt(at), -1, name));
    at = next;
  }
}

void XiaoshuoDlg::Finished() {
  // This runs only after the worker posted its last call, so the join waits at most for the thread
  // to return.
  JoinWorker();
  finished_ = true;
  // The max keeps a real range, 0..1, when no file total was reported, so the bar does not stay
  // busy.
  bar_->setRange(0, std::max(progress_.filesTotal, 1));
  bar_->setValue(progress_.filesDone);
  run_->setEnabled(true);
  stop_->setEnabled(false);
  status_->setText(QStringLiteral("文件 %1/%2，章节 %3%4")
                       .arg(progress_.filesDone)
                       .arg(progress_.filesTotal)
                       .arg(progress_.chaptersWritten)
                       .arg(cancel_ ? QStringLiteral("（已停止）") : QString()));
  emit importFinished();
}

void XiaoshuoDlg::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace zerrin
