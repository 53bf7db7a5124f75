#pragma once
// A clipboard held in memory. Records what was last set and how; Text() answers like the
// system one (the plain form after SetHtml). Single-threaded, like the real one.

#include <string>
#include <string_view>

#include "platform/clipboard.h"

namespace zerrin::test {

class FakeClipboard final : public Clipboard {
 public:
  std::u16string Text() const override { return text_; }
  void SetText(std::u16string_view text) override {
    if (refusing_) return;
    text_ = text;
    html_.clear();
    ++sets_;
  }
  void SetHtml(std::u16string_view html, std::u16string_view plainText) override {
    html_ = html;
    text_ = plainText;
    ++sets_;
  }

  // While refusing, SetText leaves the clipboard as it was (another program holds it).
  void SetRefusing(bool refusing) { refusing_ = refusing; }

  // The HTML form of the last SetHtml; empty after a SetText.
  const std::u16string& html() const { return html_; }
  int sets() const { return sets_; }

 private:
  std::u16string text_;
  std::u16string html_;
  bool refusing_ = false;
  int sets_ = 0;
};

}  // namespace zerrin::test
