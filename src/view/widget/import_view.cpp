#include "view/widget/import_view.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "codecolour/colour_settings.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "view/core/caret.h"
#include "view/core/chapter_page.h"
#include "view/core/reflow.h"
#include "view/widget/command_ids.h"
#include "view/widget/page_backdrop.h"

namespace zerrin {
namespace {

// Set while a paint runs: a paint triggered from inside another (a modal loop pumping
// messages) returns at once, so paints never nest.
bool g_painting = false;

bool IsPictureName(std::u16string_view name) {
  const std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  const std::u16string ext = AsciiLower(name.substr(dot + 1));
  return ext == u"jpg" || ext == u"jpeg" || ext == u"png" || ext == u"bmp" || ext == u"gif";
}

}  // namespace

CImportView::CImportView(QWidget* parent)
    : QAbstractScrollArea(parent),
      pictures_(pictureSource_, PictureFolders{ProgramFolder()}),
      renderer_(pictures_, CurrentColours().current, layout_),
      ticker_([this] {
        // On the ticker's thread: only post the repaint to the interface thread. The ticker is
        // joined before the viewport goes away.
        QMetaObject::invokeMethod(viewport(), qOverload<>(&QWidget::update), Qt::QueuedConnection);
      }) {
  // The page draws its own scroll bar.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
}

CImportView::~CImportView() {
  ticker_.RequestStop();
  closing_ = true;
}

bool CImportView::OnCommand(int /*id*/) {
  // The page's own commands (bars, editing, layers, reading) join with those parts.
  return false;
}

void CImportView::PrepareWindow() {
  surface_ = QImage();
  setCursor(Qt::ArrowCursor);
  viewport()->setCursor(Qt::ArrowCursor);
  activateWindow();
  setFocus(Qt::OtherFocusReason);
  // A page of 100 x 100 never scrolls; the view scrolls its trees itself.
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  setEnabled(true);
}

PageDecorations CImportView::CreatePageDecorations() {
  // The scroll-mount bars and the rule line come with page rendering; until then the styles
  // are those of a fresh page.
  return {};
}

int CImportView::ListDefaultBackgrounds() {
  defaultBackgrounds_.clear();
  const std::u16string folder = ProgramFolder() + u"control/IMG/背景/默认/";
  for (const FolderEntry& entry : ListFolderSorted(folder)) {
    if (!entry.isFolder && IsPictureName(entry.name)) defaultBackgrounds_.push_back(folder + entry.name);
  }
  return static_cast<int>(defaultBackgrounds_.size());
}

int CImportView::StartSpeechEngine() {
  // The speech engine joins with reading aloud; until then the view lists no voices.
  return 0;
}

void CImportView::SelectVoice(int /*index*/) {
  // Applied to the speech engine and the reading bar's voice list once they exist.
}

void CImportView::BuildButtonBars() {
  // The drawn button bars come with the view's navigation.
}

void CImportView::StartRepaintTicker() { ticker_.Start(); }

void CImportView::CreateDrawingSurface() {
  surface_ = QImage(viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  surface_.fill(PaperColour());
}

void CImportView::BuildScreens(const ScreenSetup& setup) {
  layout_.defaultTextSize = setup.textSize;
  layout_.codeFontSize = setup.codeSize;
  // The chapter page root, the navigation bar, the library page and the lock entry are drawn
  // screens that come with the library page and the bars; the background is set now.
  background_.reset();
  const int index = setup.backgroundIndex;
  if (index >= 0 && index < static_cast<int>(defaultBackgrounds_.size()))
    background_ = pictureSource_.Load(defaultBackgrounds_[static_cast<std::size_t>(index)]);
}

void CImportView::ShowLibraryPage() {
  // The library page (categories and books) comes with the library store.
}

void CImportView::LayOutPage() {
  // Page layout comes with the chapter page.
}

void CImportView::Repaint() { viewport()->update(); }

void CImportView::RequestPictureWorkerStop() { pictureStop_ = true; }

void CImportView::RequestRepaintTickerStop() { ticker_.RequestStop(); }

void CImportView::MarkClosing() { closing_ = true; }

void CImportView::FreeScreens() {
  background_.reset();
  chapter_.currentBlock = nullptr;
  chapter_.currentChar = nullptr;
  chapter_.chapterRoot.reset();
  surface_ = QImage();
  defaultBackgrounds_.clear();
}

void CImportView::WriteBookmarks() {
  // The bookmark store comes with the recent folders and bookmarks.
}

void CImportView::ApplyTextSizes(int textSize, int codeSize) {
  const int oldTextSize = layout_.defaultTextSize;
  layout_.defaultTextSize = textSize;
  layout_.codeFontSize = codeSize;
  chunk* root = chapter_.chapterRoot.get();
  if (!root) return;
  // Paragraphs that follow the page's size take the new one; those with a size of their own
  // keep it. Code paragraphs take the code size when they are placed.
  if (root->size == oldTextSize) root->size = textSize;
  for (chunk* p = root->first; p; p = p->down ? p->down : p->next) {
    if (p->code == 0 && p->size == oldTextSize) p->size = textSize;
    for (chunk* b = p->first; b; b = b->down ? b->down : b->next)
      if (b->code == 0 && b->size == oldTextSize) b->size = textSize;
  }
  const Caret caret = RelayoutChapter(*root, layout_);
  chapter_.currentBlock = caret.block;
  chapter_.currentChar = caret.item;
}

bool CImportView::OpenChapter(const std::u16string& path) {
  // Without the top bar yet, the chapter starts at the top margin.
  const LoadResult result = OpenChapterOnPage(chapter_, path, layout_, layout_.topMargin - 5);
  chapter_.modified = false;
  Repaint();
  return result.status == LoadStatus::Loaded;
}

ReadingScreen CImportView::CurrentScreen() const {
  ReadingScreen screen;
  screen.page = IntRect{0, 0, surface_.width(), surface_.height()};
  const QColor paper = PaperColour();
  screen.backdrop = Backdrop{background_.get(), Rgb(paper.red(), paper.green(), paper.blue()), caption_.toStdU16String()};
  const chunk* shown = chapter_.chapterRoot.get();
  if (shown) {
    screen.shownText = ScreenTree{shown, TreeStyle{.chapter = true}};
    screen.chapterRoot = shown;
  }
  const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
  if (viewport()->rect().contains(mouse)) screen.mouse = Point{mouse.x(), mouse.y()};
  screen.caret = CaretBar(CaretState{chapter_.currentBlock, chapter_.currentChar, shown, 0, false});
  return screen;
}

void CImportView::paintEvent(QPaintEvent* /*event*/) {
  if (g_painting || paintSuspended_) return;
  g_painting = true;
  if (surface_.size() != viewport()->size()) CreateDrawingSurface();
  {
    QtCanvas canvas(surface_);
    renderer_.PaintReadingScreen(canvas, CurrentScreen());
  }
  // One copy of the finished surface to the window.
  QPainter screen(viewport());
  screen.drawImage(0, 0, surface_);
  g_painting = false;
}

void CImportView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (!surface_.isNull()) CreateDrawingSurface();
}

void CImportView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("首选项…"))->setData(command::kPreferences);
  menu.addAction(QStringLiteral("关于 Zerrin…"))->setData(command::kAbout);
  menu.addSeparator();
  menu.addAction(QStringLiteral("退出"))->setData(command::kClose);
  if (QAction* chosen = menu.exec(event->globalPos())) emit commandRequested(chosen->data().toInt());
}

}  // namespace zerrin
