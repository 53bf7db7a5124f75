#pragma once
// CCorlorTagDlg: the settings window, opened by the page's tool button and by its command.
// Modeless; created on first use and afterwards shown again and brought to the front. Its tabs
// start with "基本设置" (CBasicSettingsPage); further pages join through AddPage. Every page
// applies its changes at once, so the window has no OK button, only "关闭".

#include <QDialog>
#include <QPointer>

#include "app/basic_settings.h"

class QTabWidget;

namespace zerrin {

class CBasicSettingsPage;

class CCorlorTagDlg final : public QDialog {
  Q_OBJECT

 public:
  // `settings` and `target` must outlive the window.
  CCorlorTagDlg(Settings& settings, BasicSettingsTarget& target, QWidget* parent = nullptr);

  // The window held in `window`, created there first when there is none yet (or it was
  // destroyed with its parent), shown with the current settings and brought to the front.
  static CCorlorTagDlg& ShowIn(QPointer<CCorlorTagDlg>& window, Settings& settings, BasicSettingsTarget& target,
                               QWidget* parent);

  // Shows the current settings, then the window, in front and active.
  void Open();

  // Adds `page` as a further tab titled `title`; the window takes ownership. Returns its index.
  int AddPage(QWidget* page, const QString& title);

  QTabWidget& tabs() const { return *tabs_; }
  CBasicSettingsPage& basicPage() const { return *basic_; }

 private:
  QTabWidget* const tabs_;
  CBasicSettingsPage* const basic_;
};

}  // namespace zerrin
