/*
 * Adapters bind the library tree's interfaces to the main window. ViewTreePage forwards chapter
 * state, saving and opening to the page view's controller and navigation. FrameTreeHost maps
 * window text, autosave and messages onto a widget, a single-shot QTimer and the message box, and
 * TreeNextChapter passes next-chapter requests to the tree view.
 */
#include "app/tree_link.h"

#include <QWidget>

#include "library/ui/import_tree_view.h"
#include "view/core/navigation/page_navigation.h"
#include "app/import_view.h"

namespace zerrin {

bool ViewTreePage::Modified() const {
  const Chapter& chapter = view_.controller().chapter();
  // A chapter without a root counts as unmodified, whatever its flag says.
  return chapter.root && chapter.modified;
}

bool ViewTreePage::SaveChapter() { return view_.reader().navigation->SaveChapter(); }

Status ViewTreePage::OpenChapter(const std::u16string& path) {
  return view_.reader().navigation->OpenChapterPath(path);
}

void ViewTreePage::Empty() {
  // What the page showed is dropped on purpose (its file was deleted, another folder opened):
  // an empty chapter without a file takes its place.
  view_.controller().chapter().modified = false;
  (void)view_.reader().navigation->OpenChapterPath(u"");
}

void ViewTreePage::SetEnabled(bool enabled) { view_.setEnabled(enabled); }

FrameTreeHost::FrameTreeHost(QWidget& frame, MessageBox& messages, std::function<void()> onAutosave)
    : frame_(frame), messages_(messages) {
  // Single-shot: each ArmAutosave restarts the countdown, and the callback runs once per arming.
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, std::move(onAutosave));
}

void FrameTreeHost::SetWindowText(const std::u16string& text) { frame_.setWindowTitle(QString::fromStdU16String(text)); }

void FrameTreeHost::ArmAutosave() { timer_.start(kAutosaveMilliseconds); }

void FrameTreeHost::StopAutosave() { timer_.stop(); }

void FrameTreeHost::ShowMessage(const std::u16string& text) { messages_.Show(text, u"", MessageButtons::Ok); }

void TreeNextChapter::SelectNextChapter() { tree_.SelectNextChapter(); }

}  // namespace zerrin
