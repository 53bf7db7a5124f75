#include "app/main_frame.h"

#include <QCloseEvent>
#include <QMenu>
#include <QRegion>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/page_command_list.h"
#include "app/settings.h"
#include "app/xsplitter_wnd.h"
#include "view/core/page_commands.h"
#include "platform/profile_file.h"
#include "update/ui/web_update_dlg.h"
#include "update/update_check.h"
#include "view/widget/import_view.h"

namespace zerrin {
namespace {

// The outermost pixels of the window that its region cuts off.
constexpr int kRegionInset = 3;

// The update server as the settings file says now (the user may edit it while the program runs).
Result<UpdateSource> CurrentUpdateSource(std::u16string_view programFolder) {
  const UpdateSettings update = ReadUpdateSettings(ProfileFile(SettingsPath(programFolder)));
  return MakeUpdateSource(update.server, update.caFile);
}

}  // namespace

CMainFrame::CMainFrame(const Environment& env, const ColourSettings& colours)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      env_(env),
      splitter_(new CXSplitterWnd(new CImportView(env, colours), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter_);

  // Without a caption the desktop may offer no way to close the window; the key always works.
  commands_.Add({command::kClose, u"退出", "Alt+F4", [this] { close(); }, true});
  commands_.Add({command::kOnlineUpdate, u"在线更新…", {}, [this] { ShowUpdateDialog(); }});
  // Commands the window accepts and ignores.
  commands_.Ignore({2, 3, 33423, 33413, 33415, 32972, 33420, 33421, 33454, 32911, 32912, 32913, 32914, 32943});
  AddPageCommands(commands_);
  connect(&view(), &CImportView::menuRequested, this, &CMainFrame::ShowPageMenu);
}

CImportView& CMainFrame::view() const { return splitter_->view(); }
CImportTreeView& CMainFrame::tree() const { return splitter_->tree(); }

void CMainFrame::BindCommandKeys() {
  for (const CommandEntry& entry : commands_.entries()) {
    for (const QString& keys : QString::fromStdString(entry.keys).split(u';', Qt::SkipEmptyParts)) {
      auto* shortcut = new QShortcut(QKeySequence(keys), this);
      shortcut->setContext(Qt::ApplicationShortcut);
      const int id = entry.id;
      connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
    }
  }
}

bool CMainFrame::OnCommand(int id) {
  if (view().controller().Command(id)) return true;
  return commands_.Dispatch(id);
}

void CMainFrame::ShowPageMenu(QPoint globalPos, PageMenu which, bool selectionMode) {
  QMenu menu(this);
  // Items go in the table's order; the close command comes last, after a separator.
  const CommandMenu kind = which == PageMenu::Header ? CommandMenu::Header : CommandMenu::Page;
  for (const CommandEntry* entry : commands_.MenuEntries(kind)) {
    if (entry->id == command::kClose) continue;
    if (entry->separatorBefore && !menu.isEmpty()) menu.addSeparator();
    const std::u16string name =
        entry->id == command::kSelectionMode ? SelectionModeItem(selectionMode) : entry->name;
    QAction* action = menu.addAction(QString::fromStdU16String(name));
    action->setData(entry->id);
    // The keys are shown beside the item (the shortcuts themselves are the window's).
    const QString keys = QString::fromStdString(entry->keys).section(u';', 0, 0);
    if (!keys.isEmpty()) action->setShortcut(QKeySequence(keys));
    action->setShortcutVisibleInContextMenu(true);
  }
  if (const CommandEntry* close = commands_.Find(command::kClose)) {
    menu.addSeparator();
    menu.addAction(QString::fromStdU16String(close->name))->setData(close->id);
  }
  if (QAction* chosen = menu.exec(globalPos)) OnCommand(chosen->data().toInt());
}

void CMainFrame::StartUpdateCheck() {
  // Without a configured server there is nothing to ask.
  Result<UpdateSource> source = CurrentUpdateSource(env_.programFolder);
  if (source) StartListRefresh(updateCheck_, env_.http, std::move(*source), env_.programFolder);
}

void CMainFrame::ShowUpdateDialog() {
  if (!updateDlg_) {
    const std::u16string folder = env_.programFolder;
    updateDlg_ = new CCWebUpdatePrjDlg(env_, [folder] { return CurrentUpdateSource(folder); }, this);
    updateDlg_->setWindowFlag(Qt::Window);
    updateDlg_->OnCommand(CCWebUpdatePrjDlg::kCheck);
  }
  updateDlg_->show();
  updateDlg_->raise();
  updateDlg_->activateWindow();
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
  // The shell decides: it hides the frame, waits for the workers and then destroys it. An edited
  // chapter is saved first; when that fails the user may keep the window.
  event->ignore();
  if (!view().SaveBeforeClosing()) return;
  emit closeRequested();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  setMask(QRegion(rect().adjusted(kRegionInset, kRegionInset, -kRegionInset, -kRegionInset)));
}

}  // namespace zerrin
