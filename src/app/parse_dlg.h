#pragma once
// CParseDlg: the search dialog of the library tree ("知识挖掘"). Made once and then only shown
// again; modeless. OK with a search text hides it and asks for the search; Cancel hides it.

#include <QDialog>
#include <string>

class QButtonGroup;
class QLineEdit;

namespace zerrin {

class CParseDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CParseDlg(QWidget* parent = nullptr);

  // Shows the dialog (raised) with `kind` (0-3; other kinds choose 0) checked.
  void Open(int kind);
  std::u16string searchText() const;
  int kind() const;
  QLineEdit& textField() const { return *text_; }

 signals:
  // OK with a search text that is not empty: the dialog has hidden itself.
  void searchRequested(const QString& text, int kind);

 private:
  void Accept();

  QLineEdit* text_;
  QButtonGroup* kinds_;
};

}  // namespace zerrin
