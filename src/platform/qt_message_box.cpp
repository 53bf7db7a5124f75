/*
 * Shows a modal QMessageBox with the caption as its title, and maps the program's button sets and
 * the clicked button between the two enums.
 */
#include "platform/qt_message_box.h"

#include <QMessageBox>
#include <QString>

namespace zerrin {

MessageAnswer QtMessageBox::Show(std::u16string_view text, std::u16string_view caption, MessageButtons buttons) {
  // Ok stays the fallback if buttons holds none of the four listed values.
  QMessageBox::StandardButtons qb = QMessageBox::Ok;
  switch (buttons) {
    case MessageButtons::Ok: qb = QMessageBox::Ok; break;
    case MessageButtons::OkCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MessageButtons::YesNo: qb = QMessageBox::Yes | QMessageBox::No; break;
    case MessageButtons::YesNoCancel: qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdU16String(std::u16string(caption)),
                  QString::fromStdU16String(std::u16string(text)), qb, parent_);
  switch (box.exec()) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    // Any other result, Ok included, answers Ok.
    default: return MessageAnswer::Ok;
  }
}

}  // namespace zerrin
