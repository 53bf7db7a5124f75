/*
 * Chooses the offscreen platform when no display is known, then starts the GUI application and
 * installs the face substitutes.
 */
#include "cli/drawing_application.h"

#include <cstdlib>

#include "platform/faces.h"

namespace zerrin::cli {

DrawingApplication::OffscreenWithoutDisplay::OffscreenWithoutDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// platform_ is declared before app_, so its constructor has set the environment by the time
// QGuiApplication reads it.
DrawingApplication::DrawingApplication() : app_(argc_, argv_) { InstallFaceSubstitutes(); }

}  // namespace zerrin::cli
