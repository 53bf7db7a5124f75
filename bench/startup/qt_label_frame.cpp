// A minimal Qt Widgets program showing a label of Chinese text. With ZERRIN_FIRST_FRAME_EXIT
// set it prints the steady clock's time (ns) once its first frame is painted and ends there,
// the same probe `zerrin` has; bench/compare.sh subtracts the time it started the process.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstFrame probe;
  if (std::getenv("ZERRIN_FIRST_FRAME_EXIT")) app.installEventFilter(&probe);
  QLabel label(QStringLiteral("滚滚长江东逝水，浪花淘尽英雄。是非成败转头空。青山依旧在，几度夕阳红。"));
  label.resize(1000, 700);
  label.show();
  return QApplication::exec();
}
