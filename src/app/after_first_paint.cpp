#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zerrin {
namespace {

// Without a paint (a window kept hidden) the task runs after this many milliseconds.
constexpr int kLatestMs = 2000;

// A child of the widget, so that it goes with it; it ends itself once the task has run.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget& widget, std::function<void()> task) : QObject(&widget), task_(std::move(task)) {
    widget.installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, &FirstPaintWatch::Run);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Queued: the paint under way is drawn and put on screen first.
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, &FirstPaintWatch::Run);
    return QObject::eventFilter(watched, event);
  }

 private:
  void Run() {
    if (!task_) return;
    parent()->removeEventFilter(this);
    const std::function<void()> task = std::move(task_);
    task_ = nullptr;
    deleteLater();
    task();
  }

  std::function<void()> task_;
};

}  // namespace

void RunAfterFirstPaint(QWidget& widget, std::function<void()> task) { new FirstPaintWatch(widget, std::move(task)); }

}  // namespace zerrin
