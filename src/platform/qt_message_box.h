#pragma once
// The message box shown to the user: a modal Qt dialog with the system's texts.

#include "platform/message_box.h"

class QWidget;

namespace zerrin {

class QtMessageBox final : public MessageBox {
 public:
  // `parent` may be null; it must outlive this object when given.
  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  MessageAnswer Show(std::u16string_view text, std::u16string_view caption, MessageButtons buttons) override;

 private:
  QWidget* parent_;
};

}  // namespace zerrin
