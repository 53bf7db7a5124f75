/*
 * Builds a modeless search dialog with a text field and four radio buttons whose ids 0 to 3 are
 * the search kinds. Open checks a kind and shows the dialog, and OK with text hides it and emits
 * searchRequested.
 */
#include "app/parse_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zerrin {

CParseDlg::CParseDlg(QWidget* parent) : QDialog(parent), text_(new QLineEdit(this)), kinds_(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("知识挖掘"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("搜索内容："), this));
  layout->addWidget(text_);
  auto* kindRow = new QHBoxLayout;
  const char16_t* const names[] = {u"词", u"藏头诗", u"句", u"段"};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QRadioButton(QString::fromUtf16(names[i]), this);
    kinds_->addButton(button, i);
    kindRow->addWidget(button);
  }
  layout->addLayout(kindRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CParseDlg::Accept);
  // Cancel only hides, so the text and the kind stay for the next Open.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  kinds_->button(0)->setChecked(true);
}

void CParseDlg::Open(int kind) {
  // A kind outside 0 to 3, such as 7 or -1, checks button 0.
  kinds_->button(kind >= 0 && kind <= 3 ? kind : 0)->setChecked(true);
  show();
  raise();
  activateWindow();
  text_->setFocus();
}

std::u16string CParseDlg::searchText() const { return text_->text().toStdU16String(); }

// checkedId is -1 when no button is checked, and that reads as kind 0.
int CParseDlg::kind() const { return kinds_->checkedId() < 0 ? 0 : kinds_->checkedId(); }

void CParseDlg::Accept() {
  // An empty text leaves the dialog open, as there is nothing to look for.
  if (text_->text().isEmpty()) return;
  hide();
  emit searchRequested(text_->text(), kind());
}

}  // namespace zerrin
