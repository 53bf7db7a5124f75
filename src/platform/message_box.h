#pragma once
// Modal messages to the user. The logic reports through this interface; the window layer
// installs the Qt implementation and tests install a RecordingMessageBox.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual MessageAnswer Show(std::u16string_view text, std::u16string_view caption, MessageButtons buttons) = 0;
};

// Records every message and answers with a preset answer (Ok/Yes unless told otherwise).
class RecordingMessageBox final : public MessageBox {
 public:
  struct Entry {
    std::u16string text;
    std::u16string caption;
    MessageButtons buttons;
  };
  MessageAnswer Show(std::u16string_view text, std::u16string_view caption, MessageButtons buttons) override;
  void SetAnswer(MessageAnswer answer) { answer_ = answer; }
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<std::u16string> texts() const;

 private:
  std::vector<Entry> entries_;
  MessageAnswer answer_ = MessageAnswer::Ok;
};

// The process-wide message box. Without one installed, messages go to a silent recorder
// (so command-line runs never block). The caller keeps ownership of what it installs.
MessageBox& Messages();
void InstallMessageBox(MessageBox* box);

// Shorthand for the common OK box with the application's caption.
MessageAnswer ShowMessage(std::u16string_view text, MessageButtons buttons = MessageButtons::Ok);

}  // namespace zerrin
