/*
 * The main window's wiring: it makes the splitter with the page view and library tree, links them
 * in both directions, fills the command table, and handles moving, docking, full screen, dropped
 * files and closing. Keyboard shortcuts and both context menus go through OnCommand, which offers
 * each number to the page controller before the table. Rectangles for full screen, sliding and
 * docking come from helper functions; the frame keeps the state (savedRect_, dockSide_, the two
 * timers) and applies each rectangle through SetFrameRect. The destructor undoes the links the
 * constructor made, before the members go.
 */
#include "app/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMoveEvent>
#include <QScreen>
#include <QFileDialog>
#include <QMenu>
#include <QRegion>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/bookmark_store.h"
#include "app/header_commands.h"
#include "app/page_command_list.h"
#include "app/recent_folders.h"
#include "app/settings.h"
#include "app/tree_link.h"
#include "library/library_store.h"
#include "library/ui/import_tree_view.h"
#include "platform/file_system_port.h"
#include "app/xsplitter_wnd.h"
#include "view/core/page/page_commands.h"
#include "platform/profile_file.h"
#include "platform/wide_string.h"
#include "app/update_ui/web_update_dlg.h"
#include "update/package_move.h"
#include "update/update_check.h"
#include "app/import_view.h"
#include "platform/path.h"

namespace zerrin {
namespace {

// The outermost pixels of the window that its region cuts off.
constexpr int kRegionInset = 3;
constexpr int kOpenTreeFolder = 32946;
constexpr int kNextTreeChapter = 32947;
constexpr int kRecentFolder1 = 32844;
constexpr int kClearRecentFolders = 32848;
constexpr int kLeaveFullScreen = 33084;
constexpr int kDockingSwitch = 32948;

// Converts Qt's origin and size into edges whose right and bottom lie one past the last pixel,
// e.g. QRect(10, 20, 100, 50) gives {10, 20, 110, 70}; QRect::right() would give 109 instead.
FrameRect ToFrameRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The update server as the settings file says now (the user may edit it while the program runs).
Result<UpdateSource> CurrentUpdateSource(std::u16string_view programFolder) {
  // The settings file is read again on every call and not cached, so the start-up check and every
  // later check by the dialog use the server as it is then.
  const UpdateSettings update = ReadUpdateSettings(ProfileFile(SettingsPath(programFolder)));
  return MakeUpdateSource(update.server, update.caFile);
}

// The page's button style and the library tree, for the header menu's commands.
class FrameHeaderTarget final : public HeaderCommandTarget {
 public:
  explicit FrameHeaderTarget(CMainFrame& frame) : frame_(frame) {}
  int ButtonStyle() const override { return frame_.view().controller().buttonStyle(); }
  void SetButtonStyle(int style) override { frame_.view().controller().SetButtonStyle(style); }
  void NewChapterInFreshTree() override { frame_.tree().NewChapterInFreshTree(); }

 private:
  CMainFrame& frame_;
};

}  // namespace

// Members are made in declaration order, so splitter_ exists before the constructor body calls
// tree() or view(), and headerTarget_ may keep *this because it only reads the splitter later.
CMainFrame::CMainFrame(const Environment& env, const ColourSettings& colours)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      env_(env),
      splitter_(new CXSplitterWnd(new CImportView(env, colours), this)),
      headerTarget_(std::make_unique<FrameHeaderTarget>(*this)),
      recent_(std::make_unique<CMruFile>(SettingsPath(env.programFolder))),
      bookmarks_(std::make_unique<BookmarkStore>(BookmarkPath(env.programFolder), env.messages)) {
  setAcceptDrops(true);
  // Must follow the splitter's creation, because it colours the tree.
  ApplyColours(colours);
  // Icon 147 of the program folder: the frame's, and every dialog's after it.
  const QIcon icon(QString::fromStdU16String(JoinPath(env.programFolder, u"control/IMG/Res/147.png")));
  // When the file is missing or unreadable the icon is null and the default icons stay.
  if (!icon.isNull()) {
    QGuiApplication::setWindowIcon(icon);
    setWindowIcon(icon);
  }
  auto* layout = new QVBoxLayout(this);
  // The panes lie inside the window's region, so that the bar between them can be reached.
  layout->setContentsMargins(kRegionInset, kRegionInset, kRegionInset, kRegionInset);
  layout->setSpacing(0);
  layout->addWidget(splitter_);

  // Without a caption the desktop may offer no way to close the window; the key always works.
  commands_.Add({command::kClose, u"退出", "Alt+F4", [this] { close(); }, true});
  commands_.Add({command::kOnlineUpdate, u"在线更新…", {}, [this] { ShowUpdateDialog(); }});
  // Commands the window accepts and ignores.
  commands_.Ignore({2, 3, 33423, 33413, 33415, 32972, 33420, 33421, 33454, 32911, 32912, 32913, 32914, 32943});
  commands_.Add({kOpenTreeFolder, u"打开目录", "", [this] { ChooseTreeFolder(); }, true});
  commands_.Add({kNextTreeChapter, u"", "", [this] { tree().SelectNextChapter(); }});
  // Numbers follow kRecentFolder1 one by one, and each label ends in the digit u'1' + i, e.g. i =
  // 2 gives "最近目录3".
  for (int i = 0; i < kRecentFolderCount; ++i)
    commands_.Add({kRecentFolder1 + i, u"最近目录" + std::u16string(1, static_cast<char16_t>(u'1' + i)), "",
                   [this, i] { OpenRecentFolder(i); }});
  commands_.Add({kClearRecentFolders, u"清除最近目录", "", [this] {
                   // The list is cleared only when it holds entries.
                   if (recent_->count() != 0) recent_->ClearRecentFolders();
                 }});
  AddHeaderCommands(commands_, {*headerTarget_, env.shell, env.messages, SettingsPath(env.programFolder)});
  AddPageCommands(commands_);
  // Replaces only the handler of an entry the header or page commands already added, keeping its
  // name, keys and menu place; a number not yet in the table gets a bare entry with that id.
  const auto handle = [this](int id, std::function<void()> handler) {
    CommandEntry entry = commands_.Find(id) ? *commands_.Find(id) : CommandEntry{id};
    entry.handler = std::move(handler);
    commands_.Add(std::move(entry));
  };
  handle(command::kFullScreen, [this] { fullScreen_ ? LeaveFullScreen() : EnterFullScreen(); });
  handle(kLeaveFullScreen, [this] { LeaveFullScreen(); });
  handle(command::kDocking, [this] { ToggleDocking(); });
  handle(kDockingSwitch, [this] { ToggleDocking(); });
  connect(&view(), &CImportView::menuRequested, this, &CMainFrame::ShowPageMenu);
  // A tree pane opened with no folder in it shows the library.
  connect(splitter_, &CXSplitterWnd::treeOpened, this, [this] {
    // The tree may have no logic object yet, in which case nothing is opened.
    if (tree().logic() && tree().logic()->rootFolder().empty()) OpenTreeFolder(LibraryRoot(env_.programFolder));
  });

  mouseWatch_.setInterval(200);
  slideTimer_.setInterval(50);
  connect(&mouseWatch_, &QTimer::timeout, this, &CMainFrame::WatchMouse);
  connect(&slideTimer_, &QTimer::timeout, this, &CMainFrame::Slide);
  // Mouse moves over either pane reach OnHitTest through these filters, since the children take
  // those events before the frame sees them.
  view().viewport()->installEventFilter(this);
  tree().viewport()->installEventFilter(this);

  // The tree needs both objects as it is attached; the host's callback autosaves the tree's
  // chapter and then gives the focus back to an enabled page.
  treePage_ = std::make_unique<ViewTreePage>(view());
  treeHost_ = std::make_unique<FrameTreeHost>(*this, env.messages, [this] {
    if (LibraryTree* logic = tree().logic()) logic->Autosave();
    if (view().isEnabled()) view().setFocus();
  });
  tree().Attach(env.files, *treePage_, *treeHost_);
  // Typing waits while the tree's autosave writes the chapter.
  view().editing().SetAutosaveIdle(&tree().logic()->autosaveIdle());
  // Through this link the page's reader can move on to the tree's next chapter; the destructor
  // clears it again.
  treeLink_ = std::make_unique<TreeNextChapter>(tree());
  view().reader().reader->SetTreeLink(treeLink_.get());
  // The save result is dropped; the writer only triggers a save.
  view().controller().SetBookmarkWriter([this] { (void)bookmarks_->Save(); });
}

CMainFrame::~CMainFrame() {
  // The page outlives nothing of the tree's: cut its link before the members go.
  view().reader().reader->SetTreeLink(nullptr);
  view().editing().SetAutosaveIdle(nullptr);
  view().viewport()->removeEventFilter(this);
  tree().viewport()->removeEventFilter(this);
  view().controller().SetBookmarkWriter(nullptr);
  // The splitter is a child widget and is deleted by QWidget's destructor after this class's
  // members, so the tree must not send signals into the frame meanwhile.
  tree().blockSignals(true);
}

bool CMainFrame::OpenTreeFolder(const std::u16string& folder) {
  if (!tree().OpenFolder(folder)) return false;
  // Records the root folder as the tree holds it, not the argument as given.
  recent_->AddRecentFolder(tree().logic()->rootFolder());
  ShowOpenedTree();
  return true;
}

bool CMainFrame::OpenRecentFolder(int i) {
  // Unlike OpenTreeFolder this does not add the folder to the recent list again, and the pane
  // opens only when the entry gave the tree a root folder.
  if (!tree().OpenFolder(recent_->Entry(i), true)) return false;
  if (tree().logic() && !tree().logic()->rootFolder().empty()) ShowOpenedTree();
  return true;
}

void CMainFrame::ShowOpenedTree() {
  // A folder asked for is shown: the pane opens beside the page, and the page, which the tree
  // emptied, shows the library and takes clicks until a chapter is chosen in the tree.
  splitter_->OpenTree();
  view().setEnabled(true);
  // Shows the library only when no chapter is open on the page.
  if (view().reader().navigation->chapterPath().empty()) view().reader().navigation->ShowLibraryRoot();
}

void CMainFrame::ChooseTreeFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录（XML目录）"),
                                                           QString::fromStdU16String(LibraryRoot(env_.programFolder)));
  // A cancelled dialog returns an empty string.
  if (folder.isEmpty()) return;
  OpenTreeFolder(folder.toStdU16String());
}

CImportView& CMainFrame::view() const { return splitter_->view(); }
CImportTreeView& CMainFrame::tree() const { return splitter_->tree(); }

// An entry's keys may hold several sequences split at ';', e.g. "Ctrl+S;F12" makes two shortcuts
// for the same number. Application-wide context makes them fire in any active window of the
// program; a second call would add every shortcut again.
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

// The page's modules answer first; the table only gets numbers they leave, so a page module
// handling a number hides the table's handler for it.
bool CMainFrame::OnCommand(int id) {
  if (view().controller().Command(id)) return true;
  return commands_.Dispatch(id);
}

std::vector<CMainFrame::MenuItem> CMainFrame::MenuItems(PageMenu which, bool selectionMode) const {
  std::vector<MenuItem> items;
  // Items go in the table's order; the close command comes last, after a separator.
  const CommandMenu kind = which == PageMenu::Header ? CommandMenu::Header : CommandMenu::Page;
  for (const CommandEntry* entry : commands_.MenuEntries(kind)) {
    if (entry->id == command::kClose) continue;
    MenuItem item{entry->id, entry->name, entry->keys, entry->separatorBefore};
    if (entry->id == command::kSelectionMode) item.text = SelectionModeItem(selectionMode);
    // Recent entry i is enabled only when the list has more than i entries, and is then labelled
    // with its number and shortened path, e.g. i = 0 gives "1 " followed by the path.
    if (entry->id >= kRecentFolder1 && entry->id < kRecentFolder1 + kRecentFolderCount) {
      const int i = entry->id - kRecentFolder1;
      item.enabled = i < recent_->count();
      if (item.enabled) item.text = Format(u"%d ", i + 1) + ShortenedPath(recent_->Entry(i));
    }
    if (entry->id == kClearRecentFolders) item.enabled = recent_->count() != 0;
    // Comma operator: both fields are set only for the matching entry.
    if (entry->id == command::kFullScreen) item.checkable = true, item.checked = fullScreen_;
    if (entry->id == command::kDocking) item.checkable = true, item.checked = dockSide_ != kDockOff;
    items.push_back(std::move(item));
  }
  // Close is always last with a separator before it and no keys shown.
  if (const CommandEntry* close = commands_.Find(command::kClose)) items.push_back({close->id, close->name, {}, true});
  return items;
}

void CMainFrame::ShowPageMenu(QPoint globalPos, PageMenu which, bool selectionMode) {
  QMenu menu(this);
  for (const MenuItem& item : MenuItems(which, selectionMode)) {
    // No separator leads the menu, even when the first item asks for one.
    if (item.separatorBefore && !menu.isEmpty()) menu.addSeparator();
    QAction* action = menu.addAction(QString::fromStdU16String(item.text));
    action->setData(item.id);
    action->setEnabled(item.enabled);
    action->setCheckable(item.checkable);
    action->setChecked(item.checked);
    // The keys are shown beside the item (the shortcuts themselves are the window's).
    const QString keys = QString::fromStdString(item.keys).section(u';', 0, 0);
    if (!keys.isEmpty()) action->setShortcut(QKeySequence(keys));
    action->setShortcutVisibleInContextMenu(true);
  }
  // exec blocks until the menu closes; the chosen number goes through OnCommand like a shortcut.
  if (QAction* chosen = menu.exec(globalPos)) OnCommand(chosen->data().toInt());
}

void CMainFrame::ApplyColours(const ColourSettings& colours) {
  // Colours are stored with red in the low byte, e.g. 0x00FF8000 gives red 0x00, green 0x80, blue
  // 0xFF.
  const auto qt = [](std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
  tree().SetBackgroundColours(qt(colours.Bg), qt(colours.Left));
}

ScreenMetrics CMainFrame::Metrics() const {
  ScreenMetrics metrics;
  // Without a primary screen the default metrics are returned.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.width = screen->geometry().width();
    metrics.height = screen->geometry().height();
    // The taskbar is what the available area lacks of the full height, e.g. 1080 - 1040 = 40; zero
    // or less falls back to 30.
    const int taskbar = screen->geometry().height() - screen->availableGeometry().height();
    metrics.taskbarHeight = taskbar > 0 ? taskbar : 30;
  }
  return metrics;
}

void CMainFrame::SetFrameRect(const FrameRect& rect) {
  // While the flag is set moveEvent ignores the move, so placing the window cannot start docking
  // again.
  placing_ = true;
  setGeometry(rect.left, rect.top, rect.width(), rect.height());
  placing_ = false;
}

void CMainFrame::EnterFullScreen() {
  fullScreen_ = true;
  // fullScreen_ is set even on a repeated call, but savedRect_ keeps the rectangle from before the
  // first one.
  if (!savedRect_.empty()) return;
  savedRect_ = ToFrameRect(geometry());
  // The page view's rectangle in screen coordinates: its offset inside the frame plus the frame's
  // top-left.
  const QRect viewRect(view().mapTo(this, QPoint(0, 0)) + geometry().topLeft(), view().size());
  SetFrameRect(FullScreenRect(savedRect_, ToFrameRect(viewRect), Metrics()));
}

void CMainFrame::LeaveFullScreen() {
  fullScreen_ = false;
  // Without a saved rectangle only the flag is cleared.
  if (savedRect_.empty()) return;
  SetFrameRect(savedRect_);
  savedRect_ = {};
}

void CMainFrame::ToggleDocking() {
  if (dockSide_ == kDockOff) {
    dockSide_ = kDockRight;
    slidShown_ = false;
  } else {
    // The window stays where it is; no slide runs any more.
    dockSide_ = kDockOff;
    mouseWatch_.stop();
    slideTimer_.stop();
  }
}

void CMainFrame::OnHitTest() {
  // Does nothing while docking is off, while the window is already slid into view, or when the
  // cursor lies more than 10 pixels past the screen's right edge.
  if (dockSide_ == kDockOff || slidShown_ || QCursor::pos().x() >= Metrics().width + 10) return;
  mouseWatch_.start();
  slidShown_ = true;
  stepDone_ = false;
  slideIntoView_ = true;
  slideTimer_.start();
}

void CMainFrame::WatchMouse() {
  // The window stays while the cursor is within 10 pixels of it; otherwise the watch stops and the
  // window slides out.
  if (geometry().adjusted(-10, -10, 10, 10).contains(QCursor::pos())) return;
  mouseWatch_.stop();
  slidShown_ = false;
  stepDone_ = false;
  slideIntoView_ = false;
  slideTimer_.start();
}

void CMainFrame::Slide() {
  // One step per 50 ms tick; the timer stops at the tick after the step that reported done, or
  // once docking is off.
  if (stepDone_ || dockSide_ == kDockOff) {
    slideTimer_.stop();
    return;
  }
  const SlideResult step = SlideStep(dockSide_, slideIntoView_, ToFrameRect(geometry()), Metrics());
  stepDone_ = step.done;
  SetFrameRect(step.rect);
  // Raised and shown on every step so that it slides in front of other windows.
  raise();
  show();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Only the user's moves of a shown window count while docking is on.
  if (placing_ || dockSide_ == kDockOff || !isVisible()) return;
  const QPoint cursor = QCursor::pos();
  const DockResult docked = DockWhileMoving(dockSide_, cursor.x(), cursor.y(), ToFrameRect(geometry()), Metrics());
  dockSide_ = docked.side;
  // The rectangle is set again only when docking changes it, and through SetFrameRect, so that
  // move is not handled here a second time.
  if (docked.rect != ToFrameRect(geometry())) SetFrameRect(docked.rect);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) OnHitTest();
  // The event is never consumed here; the panes still receive it.
  return QWidget::eventFilter(watched, event);
}

void CMainFrame::StartUpdateCheck() {
  // An install that a crash broke off is finished, and its staging folder removed.
  TidyStagingFolders(env_.programFolder);
  // Without a configured server there is nothing to ask.
  Result<UpdateSource> source = CurrentUpdateSource(env_.programFolder);
  // A missing or invalid server setting leaves the check unstarted.
  if (source) StartListRefresh(updateCheck_, env_.http, std::move(*source), env_.programFolder);
}

void CMainFrame::ShowUpdateDialog() {
  // The dialog is made once and kept; QPointer becomes null if it is deleted, and the next call
  // makes it again. The check runs only when it is made.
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
  placing_ = true;
  move(rect.x, rect.y);
  setGeometry(rect.x, rect.y, rect.width, rect.height);
  placing_ = false;
  update();
}

void CMainFrame::SetWindowText(const std::u16string& text) { setWindowTitle(QString::fromStdU16String(text)); }

void CMainFrame::SetTreeOpenWidth(int width) { splitter_->SetOpenWidth(width); }

int CMainFrame::TreeOpenWidth() const { return splitter_->openWidth(); }

void CMainFrame::ShowAndUpdate() {
  show();
  update();
}

// The frame does not delete itself; the signal's receiver does.
void CMainFrame::Destroy() {
  hide();
  emit destroyRequested();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // Only the first file counts.
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  // The path is cut to at most 260 characters before use.
  DropFile(urls.front().toLocalFile().left(260).toStdU16String(), event->position().toPoint());
  event->acceptProposedAction();
}

bool CMainFrame::DropFile(const std::u16string& path, QPoint at) {
  // The name is checked before the file is read; an unreadable picture gives an invalid size.
  if (!IsPictureFileName(path.data(), path.data() + path.size())) return false;
  const QSize natural = QImageReader(QString::fromStdU16String(path)).size();
  if (!natural.isValid()) return false;
  const PictureSize size = MeasuredPictureSize(natural.width(), natural.height(), Metrics(), true);
  PageLayersModule& layers = view().layers();
  // E.g. 80 by 400 becomes a picture object at the drop point; 800 by 600 becomes the background,
  // unless a background is already set.
  const bool placed = size.width < 100 || size.height < 100 || !layers.droppedBackground().empty()
                          ? layers.AddDroppedPicture(path, Point{at.x(), at.y()}, size.width, size.height)
                          : layers.SetDroppedBackground(path);
  view().viewport()->update();
  return placed;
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
  // E.g. an 800 by 600 window keeps the 794 by 594 region from (3, 3).
  setMask(QRegion(rect().adjusted(kRegionInset, kRegionInset, -kRegionInset, -kRegionInset)));
}

}  // namespace zerrin
