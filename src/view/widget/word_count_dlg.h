#pragma once
// CWordCountDlg: the word count of the tree on screen in two number fields (Han characters
// first, then every visible character) with an OK button.

#include <QDialog>

#include "search/word_count.h"

class QLineEdit;

namespace zerrin {

class CWordCountDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CWordCountDlg(const WordCount& count, QWidget* parent = nullptr);

  QLineEdit& hanField() const { return *han_; }
  QLineEdit& charField() const { return *chars_; }

 private:
  QLineEdit* const han_;
  QLineEdit* const chars_;
};

}  // namespace zerrin
