#pragma once
// The window side of the publishing worker's events: each title and message is posted to the
// thread of `context` (the main window) and shown there; nothing arrives after `context` is gone.

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "publish/publish_run.h"

namespace zerrin {

class QtPublishEvents final : public PublishEvents {
 public:
  using Show = std::function<void(const std::u16string&)>;
  // `title` and `message` run on the interface thread.
  QtPublishEvents(QObject* context, Show title, Show message);

  void Title(const std::u16string& text) override;
  void Message(const std::u16string& text) override;

 private:
  void PostShow(const Show& show, const std::u16string& text);

  QPointer<QObject> context_;
  Show title_;
  Show message_;
};

}  // namespace zerrin
