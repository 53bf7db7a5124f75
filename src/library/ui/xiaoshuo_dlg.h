#pragma once
// XiaoshuoDlg: the novel import dialog of the library tree. It imports chosen TXT files, or a
// whole folder, into the folder selected in the tree. The import runs on a worker thread; the
// dialog shows files done and chapters written, inserts the new items as they come, and can
// stop it (only whole chapter files are left).

#include <QDialog>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/tree_import.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zerrin {

class CImportTreeView;

class XiaoshuoDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit XiaoshuoDlg(CImportTreeView& tree);
  // Stops and waits for a running import.
  ~XiaoshuoDlg() override;

  // The path field: the chosen files (file mode) or the folder (folder mode).
  void SetFiles(std::vector<std::u16string> files);
  void SetFolder(std::u16string folder);
  // The run button: imports into the folder selected in the tree. Returns at once; the import
  // goes on in the background.
  void Run();
  // Stops a running import after its current chapter file.
  void StopImport();
  bool importing() const { return worker_.joinable() && !finished_; }
  const TreeImportProgress& progress() const { return progress_; }

 signals:
  void importFinished();

 private:
  void Browse();
  void Added(const std::vector<std::u16string>& names, const TreeImportProgress& progress);
  // Shows what the worker has written since the last call, a slice at a time.
  void DrainAdded();
  void Finished();
  void JoinWorker();

  CImportTreeView& tree_;
  QComboBox* mode_;
  QLineEdit* path_;
  QLineEdit* markerA_;
  QLineEdit* markerB_;
  QLineEdit* number_;
  QProgressBar* bar_;
  QLabel* status_;
  QPushButton* run_;
  QPushButton* stop_;
  std::vector<std::u16string> files_;
  std::u16string folder_;

  // The target item as names from the root, looked up again for every insert: the user may
  // change the tree meanwhile.
  std::vector<std::u16string> target_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool finished_ = true;
  TreeImportProgress progress_;
  // What the worker wrote and the window has not shown yet; at most one drain is queued, so a
  // fast import never floods the event loop with a call per chapter.
  struct Written {
    std::vector<std::u16string> names;
    TreeImportProgress progress;
  };
  std::mutex writtenMutex_;
  std::vector<Written> written_;
  bool drainQueued_ = false;
  // Calls the worker posts check this token: they do nothing once the dialog is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zerrin
