/*
 * Implements the test message box: each Show is recorded in order, and the preset answer is mapped
 * to one the shown buttons allow.
 */
#include "platform/message_box.h"

namespace zerrin {

MessageAnswer RecordingMessageBox::Show(std::u16string_view text, std::u16string_view caption,
                                        MessageButtons buttons) {
  entries_.push_back({std::u16string(text), std::u16string(caption), buttons});
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // Under OkCancel a preset No or Cancel gives Cancel; under the Yes/No kinds the default Ok reads
  // as Yes, and any other preset returns unchanged.
  if (buttons == MessageButtons::OkCancel)
    return answer_ == MessageAnswer::Cancel || answer_ == MessageAnswer::No ? MessageAnswer::Cancel : MessageAnswer::Ok;
  return answer_ == MessageAnswer::Ok ? MessageAnswer::Yes : answer_;
}

std::vector<std::u16string> RecordingMessageBox::texts() const {
  std::vector<std::u16string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

}  // namespace zerrin
