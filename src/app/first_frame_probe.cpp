#include "app/first_frame_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zerrin {

namespace {

class FirstFrame final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Runs once the paint under way has been drawn and put on screen.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-frame %lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stderr);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void InstallFirstFrameProbe(QApplication& app) {
  if (!std::getenv("ZERRIN_FIRST_FRAME_EXIT")) return;
  app.installEventFilter(new FirstFrame);  // lives until the process ends, which it ends itself
}

}  // namespace zerrin
