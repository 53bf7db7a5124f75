#pragma once
// The library tree's "发布" in the main window: the publishing runner for the program's life,
// the publish dialog when no site is set yet, and the run's titles in the window's title.

#include <QObject>
#include <memory>

#include "publish/publish_runner.h"
#include "app/publish_ui/qt_publish_events.h"

namespace zerrin {

class CMainFrame;
class HttpClient;

class TreePublish final : public QObject {
  Q_OBJECT

 public:
  TreePublish(CMainFrame& frame, HttpClient& http, const std::u16string& programFolder);
  // Lets the post in progress finish, then waits for the worker.
  ~TreePublish() override;

  // Publishes the selected tree item (a chapter and those after it, or a folder); false when
  // nothing is selected, a run is going on or the dialog was cancelled.
  bool PublishSelected();
  PublishRunner& runner() { return *runner_; }

 private:
  CMainFrame& frame_;
  QtPublishEvents events_;
  std::unique_ptr<PublishRunner> runner_;
};

}  // namespace zerrin
