/*
 * Builds the update dialog's widgets and wires its buttons to Check, Install and CancelDownload.
 * Check fills the list from CheckForUpdates. Install either opens the download page or runs
 * InstallPackage on a BackgroundTask. The worker stores byte counts in atomics and posts
 * ShowProgress and FinishInstall to the dialog's thread, so widgets are touched only there. busy_
 * and the task's running state together block new checks and installs until FinishInstall has
 * joined the worker.
 */
#include "app/update_ui/web_update_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/desktop_shell.h"
#include "platform/message_box.h"
#include "update/download_progress.h"
#include "update/package_install.h"

namespace zerrin {
namespace {

// Wraps UTF-16 text of explicit length, so the view needs no terminating zero.
QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

constexpr int kIconSize = 32;

QStyle::StandardPixmap EntryPicture(UpdateEntryKind kind) {
  switch (kind) {
    case UpdateEntryKind::DownloadPage:
      return QStyle::SP_DriveNetIcon;
    case UpdateEntryKind::Package:
      return QStyle::SP_ArrowDown;
    case UpdateEntryKind::NothingFound:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// Every row's picture at the list's size, even where the style has only a smaller one.
QIcon EntryIcon(const QStyle& style, UpdateEntryKind kind) {
  const QPixmap picture = style.standardIcon(EntryPicture(kind)).pixmap(kIconSize, kIconSize);
  return QIcon(picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

CCWebUpdatePrjDlg::CCWebUpdatePrjDlg(const Environment& env, SourceFn source, QWidget* parent)
    : QDialog(parent),
      env_(env),
      source_(std::move(source)),
      list_(new QListWidget(this)),
      status_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      checkButton_(new QPushButton(QStringLiteral("检查更新"), this)),
      installButton_(new QPushButton(QStringLiteral("安装"), this)),
      cancelButton_(new QPushButton(QStringLiteral("取消下载"), this)) {
  setWindowTitle(QStringLiteral("在线更新"));
  list_->setIconSize(QSize(kIconSize, kIconSize));
  list_->setMinimumSize(420, 240);
  status_->setWordWrap(true);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  // Cancel is usable only while busy; SetBusy switches the three buttons together.
  cancelButton_->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(checkButton_);
  buttons->addWidget(installButton_);
  buttons->addWidget(cancelButton_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(progress_);
  layout->addWidget(status_);
  layout->addLayout(buttons);

  connect(checkButton_, &QPushButton::clicked, this, [this] { OnCommand(kCheck); });
  connect(installButton_, &QPushButton::clicked, this, [this] { OnCommand(kInstall); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(kInstall); });
  connect(cancelButton_, &QPushButton::clicked, this, &CCWebUpdatePrjDlg::CancelDownload);
  // Close hides rather than closes, so the dialog object and its running worker stay alive.
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

CCWebUpdatePrjDlg::~CCWebUpdatePrjDlg() {
  // Cancel comes before Join so the worker's progress callback reports the cancellation instead of
  // the whole download being waited for.
  task_.Cancel();
  task_.Join();
}

void CCWebUpdatePrjDlg::OnCommand(int id) {
  if (id == kCheck) Check();
  if (id == kInstall) Install();
}

void CCWebUpdatePrjDlg::Check() {
  if (downloading()) return;
  offer_ = CheckForUpdates(env_.files, env_.programFolder);
  list_->clear();
  for (const UpdateEntry& entry : offer_.entries)
    new QListWidgetItem(EntryIcon(*style(), entry.kind), Q(entry.text), list_);
  const Result<UpdateSource> source = source_();
  // A source error does not stop the list from showing; it only fills the status text.
  status_->setText(source ? QString() : Q(source.error().message));
  progress_->setValue(0);
}

void CCWebUpdatePrjDlg::Install() {
  if (downloading()) return;
  const UpdateAction action = ActionAt(offer_, list_->currentRow());
  if (action.kind == UpdateAction::Kind::OpenDownloadPage) {
    // Only web addresses are opened; the page comes from the downloaded list.
    if (Status s = env_.shell.OpenAddress(action.target); !s && !s.error().message.empty())
      Tell(env_.messages, s.error().message);
    return;
  }
  if (action.kind != UpdateAction::Kind::InstallPackage) return;
  Result<UpdateSource> source = source_();
  if (!source) {
    status_->setText(Q(source.error().message));
    Tell(env_.messages, source.error().message);
    return;
  }

  // Busy is set and the counters are reset before the worker starts, so ShowProgress first shows
  // zero of zero.
  SetBusy(true);
  done_ = 0;
  total_ = 0;
  ShowProgress();
  const InstallRequest request{*source, env_.programFolder, action.target};
  HttpClient& http = env_.http;
  task_.Start([this, &http, request](const std::atomic<bool>& cancelled) {
    const HttpProgress progress = [this, &cancelled](std::uint64_t done, std::uint64_t total) {
      done_ = done;
      total_ = total;
      // One pending repaint of the progress at a time, however fast the bytes come.
      if (!progressPosted_.exchange(true))
        QMetaObject::invokeMethod(this, [this] { ShowProgress(); }, Qt::QueuedConnection);
      return !cancelled;
    };
    const Status result = InstallPackage(http, request, progress);
    QMetaObject::invokeMethod(this, [this, result] { FinishInstall(result); }, Qt::QueuedConnection);
  });
}

void CCWebUpdatePrjDlg::CancelDownload() { task_.Cancel(); }

void CCWebUpdatePrjDlg::ShowProgress() {
  // The flag is cleared before reading, so a callback that arrives during the read posts a fresh
  // repaint.
  progressPosted_ = false;
  const DownloadProgressView view = ProgressView(done_, total_);
  status_->setText(Q(view.text));
  progress_->setValue(view.percent);
}

void CCWebUpdatePrjDlg::FinishInstall(const Status& result) {
  // The worker posted this call as its last act, so Join returns promptly and frees the task for
  // another install.
  task_.Join();
  SetBusy(false);
  if (result) {
    status_->setText(QStringLiteral("安装完成"));
    progress_->setValue(100);
  } else {
    status_->setText(Q(result.error().message));
    // A cancelled download only updates the status text; other failures are also told to the
    // reader.
    if (result.error().code != ErrorCode::Cancelled) Tell(env_.messages, result.error().message);
  }
  emit installFinished(result.ok());
}

void CCWebUpdatePrjDlg::SetBusy(bool busy) {
  busy_ = busy;
  checkButton_->setEnabled(!busy);
  installButton_->setEnabled(!busy);
  cancelButton_->setEnabled(busy);
}

}  // namespace zerrin
