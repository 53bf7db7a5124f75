/*
 * Builds the word-count dialog: a form with two read-only, right-aligned number fields, the Han
 * count above the character count, and one OK button that accepts the dialog.
 */
#include "view/widget/word_count_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zerrin {
namespace {

// The field is parented to the dialog, so Qt deletes it with the dialog. Read-only keeps the count
// from being edited.
QLineEdit* NumberField(std::int32_t value, QWidget* parent) {
  auto* field = new QLineEdit(QString::number(value), parent);
  field->setReadOnly(true);
  field->setAlignment(Qt::AlignRight);
  return field;
}

}  // namespace

// The fields are made in the initializer list because the members are const pointers.
CWordCountDlg::CWordCountDlg(const WordCount& count, QWidget* parent)
    : QDialog(parent), han_(NumberField(count.hanCount, this)), chars_(NumberField(count.charCount, this)) {
  setWindowTitle(QStringLiteral("字数统计"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("汉字："), han_);
  form->addRow(QStringLiteral("字符："), chars_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

}  // namespace zerrin
