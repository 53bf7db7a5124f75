#pragma once
// The system clipboard as the logic sees it.
//
// Threads: the interface thread only (the Qt implementation must run where the
// QGuiApplication lives). Setting replaces whatever the clipboard held.

#include <string>
#include <string_view>

namespace zerrin {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's Unicode text; empty when it holds none.
  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  // Offers `html` (a whole HTML document or fragment) together with `plainText`, so programs
  // that take HTML paste it formatted and the others paste the plain form.
  virtual void SetHtml(std::u16string_view html, std::u16string_view plainText) = 0;
};

}  // namespace zerrin
