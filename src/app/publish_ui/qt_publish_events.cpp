#include "app/publish_ui/qt_publish_events.h"

#include <QMetaObject>
#include <utility>

namespace zerrin {

QtPublishEvents::QtPublishEvents(QObject* context, Show title, Show message)
    : context_(context), title_(std::move(title)), message_(std::move(message)) {}

void QtPublishEvents::PostShow(const Show& show, const std::u16string& text) {
  QObject* context = context_.data();
  if (!context || !show) return;
  // The functor is copied into the queued call, so it outlives this object's member.
  QMetaObject::invokeMethod(context, [show, text] { show(text); }, Qt::QueuedConnection);
}

void QtPublishEvents::Title(const std::u16string& text) { PostShow(title_, text); }
void QtPublishEvents::Message(const std::u16string& text) { PostShow(message_, text); }

}  // namespace zerrin
