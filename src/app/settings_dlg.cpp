/*
 * Builds the settings window as a tab widget above a single Close button, with the basic settings
 * page as its first tab. ShowIn keeps one window in a caller's QPointer and reuses it on later
 * calls. Open refreshes the basic page before showing the window.
 */
#include "app/settings_dlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/basic_settings_page.h"

namespace zerrin {

CCorlorTagDlg::CCorlorTagDlg(Settings& settings, BasicSettingsTarget& target, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), basic_(new CBasicSettingsPage(settings, target, tabs_)) {
  setWindowTitle(QStringLiteral("设置"));
  setModal(false);
  tabs_->addTab(basic_, QStringLiteral("基本设置"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Said here rather than left to Qt's translations: without them the button would read "Close".
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
}

CCorlorTagDlg& CCorlorTagDlg::ShowIn(QPointer<CCorlorTagDlg>& window, Settings& settings, BasicSettingsTarget& target,
                                    QWidget* parent) {
  // The QPointer turns null once the dialog has been destroyed, for example together with its
  // parent; in that case a fresh dialog is made.
  if (!window) window = new CCorlorTagDlg(settings, target, parent);
  window->Open();
  return *window;
}

void CCorlorTagDlg::Open() {
  // Refreshed before show(), so the page already holds the current settings when it appears.
  basic_->Refresh();
  show();
  raise();
  activateWindow();
}

int CCorlorTagDlg::AddPage(QWidget* page, const QString& title) { return tabs_->addTab(page, title); }

}  // namespace zerrin
