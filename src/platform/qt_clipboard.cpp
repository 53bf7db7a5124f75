/*
 * Moves text between the program's UTF-16 strings and the Qt clipboard by reading char16_t and
 * QChar storage as each other. SetHtml puts an HTML form and a plain-text form on the clipboard
 * together, so a pasting program can take either.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <memory>

namespace zerrin {
namespace {
QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
}  // namespace

std::u16string QtClipboard::Text() const {
  const QString text = QGuiApplication::clipboard()->text();
  // size() counts UTF-16 code units, the same unit as char16_t, so surrogate pairs arrive whole.
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

void QtClipboard::SetText(std::u16string_view text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

void QtClipboard::SetHtml(std::u16string_view html, std::u16string_view plainText) {
  auto data = std::make_unique<QMimeData>();
  data->setHtml(ToQString(html));
  data->setText(ToQString(plainText));
  // The clipboard takes ownership of the data.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace zerrin
