#include "app/main_frame.h"

#include <QCloseEvent>
#include <QRegion>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/xsplitter_wnd.h"
#include "view/widget/command_ids.h"
#include "view/widget/import_view.h"

namespace zerrin {
namespace {

// The outermost pixels of the window that its region cuts off.
constexpr int kRegionInset = 3;

// Commands the frame accepts and ignores.
bool IsIgnoredCommand(int id) {
  switch (id) {
    case 2: case 3: case 33423: case 33413: case 33415: case 32972: case 33420: case 33421:
    case 33454: case 32911: case 32912: case 32913: case 32914: case 32943:
      return true;
    default:
      return false;
  }
}

}  // namespace

CMainFrame::CMainFrame() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), splitter_(new CXSplitterWnd(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter_);

  // Without a caption the desktop may offer no way to close the window; the keys always work.
  auto addKey = [this](const QKeySequence& keys, int id) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
  };
  addKey(QKeySequence(Qt::ALT | Qt::Key_F4), command::kClose);
  addKey(QKeySequence(Qt::CTRL | Qt::Key_Comma), command::kPreferences);
  addKey(QKeySequence(Qt::Key_F1), command::kAbout);
  connect(&view(), &CImportView::commandRequested, this, [this](int id) { OnCommand(id); });
}

CImportView& CMainFrame::view() const { return splitter_->view(); }
CImportTreeView& CMainFrame::tree() const { return splitter_->tree(); }

bool CMainFrame::OnCommand(int id) {
  if (view().OnCommand(id)) return true;
  switch (id) {
    case command::kClose:
      close();
      return true;
    case command::kPreferences:
    case command::kAbout:
      emit applicationCommand(id);
      return true;
    default:
      return IsIgnoredCommand(id);
  }
}

void CMainFrame::StartUpdateCheck() {
  // The update check thread comes with the online update.
}

void CMainFrame::Hide() { hide(); }

void CMainFrame::PlaceMainWindow(const WindowRect& rect) {
  raise();
  move(rect.x, rect.y);
  setGeometry(rect.x, rect.y, rect.width, rect.height);
  update();
}

void CMainFrame::SetWindowText(const std::u16string& text) { setWindowTitle(QString::fromStdU16String(text)); }

void CMainFrame::ShowAndUpdate() {
  show();
  update();
}

void CMainFrame::Destroy() {
  hide();
  emit destroyRequested();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The shell decides: it hides the frame, waits for the workers and then destroys it.
  event->ignore();
  emit closeRequested();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  setMask(QRegion(rect().adjusted(kRegionInset, kRegionInset, -kRegionInset, -kRegionInset)));
}

}  // namespace zerrin
