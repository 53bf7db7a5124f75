#pragma once
// Modal messages to the user. Only the window layer shows them: logic returns errors (result.h)
// or asks through a MessageBox it is handed. The Qt implementation is the real one; tests use a
// RecordingMessageBox.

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

// The caption of the program's message boxes.
inline constexpr char16_t kMessageCaption[] = u"Zerrin";

// Shorthand for the common box with the program's caption.
inline MessageAnswer Tell(MessageBox& box, std::u16string_view text, MessageButtons buttons = MessageButtons::Ok) {
  return box.Show(text, kMessageCaption, buttons);
}

}  // namespace zerrin
