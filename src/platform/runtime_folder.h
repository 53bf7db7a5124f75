#pragma once
// The per-user runtime folder (XDG_RUNTIME_DIR) that Qt and the sound servers expect. A machine
// without a login session (a container, a root shell over ssh) has none; the process then gets
// a private one of its own instead of Qt's warning and its guess.

#include <string>

namespace zerrin {

// When XDG_RUNTIME_DIR is unset or empty, points it at a folder only this user can enter:
// `base`/zerrin-runtime-UID, made with mode 0700 if missing and used only if it is a real
// folder owned by this user with no access for anyone else; otherwise a fresh folder made
// under `base`. Returns the folder now in XDG_RUNTIME_DIR, or empty if none could be made.
std::string EnsureRuntimeFolder(const std::string& base = "/tmp");

}  // namespace zerrin
