#include "app/run_desktop.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/faces.h"

namespace zerrin {

int RunDesktop(const char* argv0, const std::vector<std::string>& options) {
  (void)options;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(platform && *platform)) {
    std::fprintf(stderr, "zerrin: no desktop session (DISPLAY is not set); start it from a desktop, "
                         "or under Xvfb: xvfb-run zerrin\n");
    return 1;
  }
  int argc = 1;
  char* argv[] = {const_cast<char*>(argv0), nullptr};
  QApplication app(argc, argv);
  InstallFaceSubstitutes();
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("Zerrin"));
  window.resize(1000, 700);
  window.show();
  return app.exec();
}

}  // namespace zerrin
