#pragma once
// CAboutDlg: the About dialog (command 57664), shown modally.

#include <QDialog>

namespace zerrin {

class CAboutDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace zerrin
