#pragma once
// CCWebUpdatePrjDlg: the update dialog. Its list shows what the update list offers (the
// download page, then the packages); "检查更新" (command 1002) rebuilds it from the list file,
// "安装" (command 1001) opens the download page or installs the selected package on a worker
// while the dialog stays responsive, with a progress bar, a status text and a cancel button.
// The worker touches no widget: it hands its progress and its end to the dialog's thread.

#include <QDialog>
#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/environment.h"
#include "platform/result.h"
#include "update/background_task.h"
#include "update/update_check.h"
#include "update/update_source.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace zerrin {

class CCWebUpdatePrjDlg final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNothing = 1000;
  static constexpr int kInstall = 1001;
  static constexpr int kCheck = 1002;

  // Asked at every check and install: the update server as the settings give it now.
  using SourceFn = std::function<Result<UpdateSource>()>;

  // The services of `env` must outlive the dialog.
  CCWebUpdatePrjDlg(const Environment& env, SourceFn source, QWidget* parent = nullptr);
  // Stops a running download and waits for its worker.
  ~CCWebUpdatePrjDlg() override;

  void OnCommand(int id);
  void CancelDownload();
  bool downloading() const { return task_.running() || busy_; }

  QListWidget& list() const { return *list_; }
  QLabel& status() const { return *status_; }
  QProgressBar& progress() const { return *progress_; }

 signals:
  // A package install ended (after its message, if any, was shown).
  void installFinished(bool succeeded);

 private:
  void Check();
  void Install();
  void ShowProgress();
  void FinishInstall(const Status& result);
  void SetBusy(bool busy);

  const Environment env_;
  SourceFn source_;
  UpdateOffer offer_;
  QListWidget* list_;
  QLabel* status_;
  QProgressBar* progress_;
  QPushButton* checkButton_;
  QPushButton* installButton_;
  QPushButton* cancelButton_;
  bool busy_ = false;
  // Written by the worker, read on the dialog's thread.
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> progressPosted_{false};
  // Last member: destroyed (joined) first.
  BackgroundTask task_;
};

}  // namespace zerrin
