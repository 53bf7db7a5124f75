#pragma once
// The language of the widgets: a CJK sans face for the dialogs' own text and Qt's Chinese
// translations, so standard buttons read 确定 and 取消. Lives as long as the dialogs do.

#include <QTranslator>

class QApplication;

namespace zerrin {

// The family the dialogs are set in when it is installed.
inline constexpr char kInterfaceFamily[] = "Noto Sans CJK SC";

class InterfaceLanguage final {
 public:
  // Sets the application font and installs the translations; undone on destruction.
  explicit InterfaceLanguage(QApplication& app);
  ~InterfaceLanguage();
  InterfaceLanguage(const InterfaceLanguage&) = delete;
  InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

  // False when Qt's Chinese translations are not installed (buttons then keep Qt's English).
  bool translated() const { return translated_; }

 private:
  QApplication& app_;
  QTranslator translator_;
  bool translated_ = false;
};

}  // namespace zerrin
