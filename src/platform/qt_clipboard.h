#pragma once
// The clipboard of the Qt application. REQUIRES: a QGuiApplication exists for the object's
// whole life; calls come from its thread.

#include "platform/clipboard.h"

namespace zerrin {

class QtClipboard final : public Clipboard {
 public:
  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  void SetHtml(std::u16string_view html, std::u16string_view plainText) override;
};

}  // namespace zerrin
