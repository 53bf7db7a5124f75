#pragma once
// The desktop shell through Qt: the desktop's default programs (xdg-open behind
// QDesktopServices), the file manager over D-Bus when the session has one, the XDG folders and
// the mounted file systems. REQUIRES: a QGuiApplication exists; calls come from its thread.

#include "platform/desktop_shell.h"

namespace zerrin {

class QtDesktopShell final : public DesktopShell {
 public:
  Status OpenFile(std::u16string_view path) override;
  Status OpenAddress(std::u16string_view address) override;
  Status RevealFile(std::u16string_view path) override;
  std::u16string DesktopFolder() const override;
  std::vector<std::u16string> MountedVolumes() const override;
};

}  // namespace zerrin
