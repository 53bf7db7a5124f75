/*
 * Sets the application font to the interface family when it is installed and loads Qt's qtbase
 * translations for Simplified Chinese, removing the translator again on destruction.
 */
#include "platform/interface_language.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>

namespace zerrin {

InterfaceLanguage::InterfaceLanguage(QApplication& app) : app_(app) {
  const QString family = QString::fromUtf8(kInterfaceFamily);
  if (QFontDatabase::families().contains(family)) {
    QFont font(family);
    font.setPointSize(10);
    QApplication::setFont(font);
  }
  // Searches Qt's translation folder for a qtbase file with the zh_CN locale name, falling back to
  // less specific names.
  translated_ = translator_.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (translated_) app_.installTranslator(&translator_);
}

InterfaceLanguage::~InterfaceLanguage() {
  if (translated_) app_.removeTranslator(&translator_);
}

}  // namespace zerrin
