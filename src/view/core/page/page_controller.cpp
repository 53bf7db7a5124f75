/*
 * Runs the page view without a window. It keeps the geometry, the four screens and the one on
 * display, the background and caption, and the added modules, and it turns plain input calls into
 * layout changes and repaints through PageWindow. Input passes through Offer, which holds the
 * recursive tree lock, asks each module in turn, then the shown screen, and repaints only when one
 * of them took it. Width and size changes follow one path: update the geometry, move the chapter
 * to its x, re-flow it through SetTextSizes, then place the list screens again. Painting builds a
 * ReadingScreen from this state, lets every module add to it, and hands it to the renderer.
 */
#include "view/core/page/page_controller.h"

#include <algorithm>
#include <random>

#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "view/core/page/background_choice.h"
#include "view/core/paint/caret.h"
#include "view/core/paint/character_painter.h"
#include "view/core/layout/chapter_page.h"
#include "view/core/layout/page_layout.h"
#include "view/core/page/page_edits.h"
#include "view/core/page/page_commands.h"
#include "document/chunk_ops.h"
#include "platform/path.h"

namespace zerrin {
namespace {

// True when the text after the last dot, lower-cased as ASCII, is one of five picture extensions:
// "Cover.PNG" passes, while "notes" (no dot) and "a.png.txt" do not.
bool IsPictureName(std::u16string_view name) {
  const std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  const std::u16string ext = AsciiLower(name.substr(dot + 1));
  return ext == u"jpg" || ext == u"jpeg" || ext == u"png" || ext == u"bmp" || ext == u"gif";
}

}  // namespace

// pictures_ and renderer_ are built from services_ and geometry_, so those two must stay declared
// before them, as the header orders them.
PageController::PageController(PageWindow& window, PageServices services)
    : window_(window),
      services_(std::move(services)),
      pictures_(services_.pictures, PictureFolders{services_.programFolder}),
      renderer_(pictures_, services_.colours, geometry_),
      // On the ticker's thread: only post the repaint. The ticker is joined before the window goes.
      ticker_([this] { window_.PostRepaint(); }) {}

// Without the explicit clear, reverse declaration order would destroy pictures_ and renderer_
// before modules_, because modules_ is declared first. The ticker is asked to stop here; its own
// destructor joins it.
PageController::~PageController() {
  ticker_.RequestStop();
  closing_ = true;
  // Modules (and the workers they join) go while everything of the page they use is still here.
  modules_.clear();
}

// The order of addition is the order in which Offer asks the modules. The controller takes
// ownership.
void PageController::AddModule(std::unique_ptr<PageModule> module) { modules_.push_back(std::move(module)); }

// Does nothing until SetReading has been called; otherwise it blocks until reading aloud has
// ended.
void PageController::StopReading() {
  if (reading_) reading_->StopAndWait();
}

// The new position is the current scroll plus `pixels`. The lock keeps a worker off the tree while
// it is placed again.
void PageController::ScrollShown(int pixels) {
  std::lock_guard lock(treeLock_);
  shown_->ScrollTo(shown_->scroll() + pixels, TreeTop(), geometry_);
}

// --- What the page shows

Status PageController::OpenChapter(std::u16string_view path, IfNotAChapter ifNotAChapter) {
  // The file is read before reading aloud is stopped and before the lock is taken, so a failed
  // read leaves the page and any reading untouched.
  Result<LoadedChapter> loaded = ReadChapter(path, geometry_);
  if (!loaded) {
    // Only a WrongKind error can fall back to an empty page, and only when the caller did not ask
    // to refuse. Every other error is returned unchanged.
    if (loaded.error().code != ErrorCode::WrongKind || ifNotAChapter == IfNotAChapter::Refuse) return loaded.error();
    // A file without a chapter shows an empty page, as a chapter not written yet does.
    LoadedChapter empty;
    empty.chapter = MakeEmptyChapter(geometry_);
    loaded = std::move(empty);
  }
  // Reading aloud must end before the tree it reads is replaced. The tree lock is then held
  // through measuring, layout and the swap.
  StopReading();
  std::lock_guard lock(treeLock_);
  // The Latin advances are measured before the layout that sets Western words by them.
  if (loaded->chapter.root) MeasureLatin(*loaded->chapter.root, geometry_.textSize);
  LayOutReadChapter(*loaded, geometry_, topBarBottom_);
  // A chapter stored for the 1000-pixel page is centred on a page of another width.
  if (chunk* root = loaded->chapter.root.get(); root && !root->vertical && geometry_.pageWidth != PageGeometry::kPageWidth)
    MoveTree(*root, geometry_.ChapterX(), root->y, geometry_);
  // Cleared after the layout and the move, both of which touch the tree.
  loaded->chapter.modified = false;
  // A damaged chapter is shown for reading only, and says so while it is on the page.
  const std::u16string damagedCaption = u"  " + std::u16string(kDamagedChapterShown);
  if (loaded->chapter.damaged)
    caption_ = damagedCaption;
  else if (caption_ == damagedCaption)
    caption_ = kIdleCaption;
  // The chapter is moved into the screen before the modules hear OnChapterLoaded, so they see the
  // new tree; only then does it go on display.
  chapterScreen_.Show(std::move(loaded->chapter));
  for (const auto& module : modules_) module->OnChapterLoaded();
  Show(chapterScreen_);
  return Ok();
}

void PageController::SetTextSizes(int textSize, int codeSize) {
  // With no root, only ApplyTextSizes runs; otherwise the face's advances are measured first at
  // the new text size.
  if (const chunk* root = chapterScreen_.root()) MeasureLatin(*root, textSize);
  ApplyTextSizes(chapterScreen_.chapter(), geometry_, textSize, codeSize);
}

void PageController::SetLineSpacing(int pixels) {
  // Stored before the re-flow reads it. The current sizes are applied again unchanged.
  geometry_.lineSpacing = pixels;
  SetTextSizes(geometry_.textSize, geometry_.codeSize);
  window_.Repaint();
}

void PageController::SetPageWidth(int width) {
  // Resets the reader's line-length choice to the default before following the width, so an
  // earlier Widen or Narrow does not carry over.
  chosenLineLength_ = PageGeometry::kLineLength;
  geometry_.FollowWidth(width, chosenLineLength_);
  FitChapterToWidth();
}

void PageController::FitChapterToPage() {
  chunk* root = chapterScreen_.root();
  if (!root) return;
  // Re-flowed first, so that the centring sees the new width of the lines rather than the old.
  SetTextSizes(geometry_.textSize, geometry_.codeSize);
  if (!root->vertical) RecentreRoot(*root, geometry_);
}

void PageController::FitChapterToWidth() {
  chunk* root = chapterScreen_.root();
  if (!root) return;
  ClearSelection(*root);
  // Lines end at the line length, counted from the page's left edge: the chapter moves to its
  // new x before it is re-flowed.
  if (!root->vertical) MoveTree(*root, geometry_.ChapterX(), root->y, geometry_);
  SetTextSizes(geometry_.textSize, geometry_.codeSize);
}

void PageController::FollowViewWidth(int width) {
  // Wide mode spans the screen as the reader asked; otherwise the page is as wide as the view
  // and its lines as long as the reader chose, or as the page allows.
  if (geometry_.wide || width < kNarrowestPage || width == geometry_.pageWidth) return;
  geometry_.FollowWidth(width, chosenLineLength_);
  FitChapterToWidth();
  // The lists are centred on the new page width after the chapter has been fitted.
  ReplaceScreens();
}

void PageController::ToggleWindowWidth() {
  const int screen = window_.ScreenWidth();
  geometry_.SetWideMode(!geometry_.wide, screen);
  // The line length after the switch becomes the chosen one, so later view-width changes keep it.
  // The steps run in order: geometry, chapter re-centred, background for the new mode, main window
  // width, page size, then every screen placed again.
  chosenLineLength_ = geometry_.lineLength;
  FitChapterToPage();
  LoadBackground();
  window_.SetMainWindowWidth(geometry_.pageWidth);
  // Resize returns early when the size is unchanged. Otherwise it runs FollowViewWidth, which
  // returns at once while wide mode is on.
  Resize(geometry_.pageWidth, height_);
  ReplaceScreens();
  window_.Repaint();
}

void PageController::WidenText() {
  // With width_ 1000 and lines of 850, two steps reach 950. The next would give 1000, which is not
  // below width_, so the widening stops. Both lengths move together so that FollowViewWidth keeps
  // the choice.
  if (geometry_.lineLength + 50 >= width_) return;
  geometry_.lineLength += 50;
  chosenLineLength_ += 50;
  ReflowForLineLength();
}

void PageController::NarrowText() {
  // From 850 the steps go down to 450. 450 - 50 is 400, which is not above 400, so 450 is the
  // shortest line.
  if (geometry_.lineLength - 50 <= 400) return;
  geometry_.lineLength -= 50;
  chosenLineLength_ -= 50;
  ReflowForLineLength();
}

void PageController::ReflowForLineLength() {
  // Centres the lines beside a scroll bar. With width 1000 and lines of 850, the margin is (1000 -
  // 850 - 17) / 2 = 66 in integer division; lines wider than the page get a margin of 0.
  geometry_.leftMargin = std::max(0, (width_ - geometry_.lineLength - kScrollBarWidth) / 2);
  Chapter& chapter = chapterScreen_.chapter();
  if (!chapter.root) return;
  ClearSelection(*chapter.root);
  // The root's x is set directly rather than through MoveTree; SetTextSizes then re-flows the tree
  // from that x.
  chapter.root->x = static_cast<std::int16_t>(geometry_.leftMargin);
  SetTextSizes(geometry_.textSize, geometry_.codeSize);
  window_.Repaint();
}

void PageController::SetFaces(std::u16string face, std::u16string codeFace) {
  chapterScreen_.SetFaces(std::move(face), std::move(codeFace));
  // Western words are set by the face's own advances.
  const LatinAdvances* before = geometry_.latin;
  if (const chunk* root = chapterScreen_.root()) MeasureLatin(*root, geometry_.textSize);
  if (geometry_.latin != before) {
    std::lock_guard lock(treeLock_);
    SetTextSizes(geometry_.textSize, geometry_.codeSize);
  }
  window_.Repaint();
}

void PageController::MeasureLatin(const chunk& root, int textSize) {
  // Without glyph metrics, geometry_.latin keeps its value. The face is the one FaceFor chooses
  // for a CJK character, given the root and the page face.
  if (services_.glyphs) geometry_.latin = &services_.glyphs->Latin(FaceFor(root, u'字', chapterScreen_.face()), textSize);
}

std::u16string PageController::PageFace() const {
  const chunk* root = chapterScreen_.root();
  // The chapter's own fontName wins. With no chapter, or an empty name, the page face is used.
  if (root && !root->fontName.empty()) return root->fontName;
  return chapterScreen_.face();
}

void PageController::SetBackground(int index) {
  // The index is not checked here: -1 or an index outside the list makes LoadBackground find no
  // picture, which leaves plain paper.
  backgroundIndex_ = index;
  LoadBackground();
  window_.Repaint();
}

void PageController::RandomBackground() {
  if (defaultBackgrounds_.empty()) return;
  // Uniform over the listed default pictures. With an empty list the current index stays.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(defaultBackgrounds_.size()) - 1);
  SetBackground(pick(random_));
}

void PageController::LoadBackground() {
  // Reset first, so that an empty lookup or a failed load leaves plain paper. In wide mode with
  // index 2, the wide file of the same name is tried; if it does not load, default entry 2 is
  // loaded and drawn stretched.
  background_.reset();
  const std::u16string picture =
      BackgroundPicture(services_.programFolder, geometry_.wide, backgroundIndex_, defaultBackgrounds_);
  if (!picture.empty()) background_ = services_.pictures.Load(picture);
  // A design missing from the wide set is stretched from the default one.
  if (!background_ && geometry_.wide && !picture.empty() && backgroundIndex_ >= 0 &&
      backgroundIndex_ < static_cast<int>(defaultBackgrounds_.size()))
    background_ = services_.pictures.Load(defaultBackgrounds_[static_cast<std::size_t>(backgroundIndex_)]);
}

void PageController::StartNewChapter() {
  StopReading();
  std::lock_guard lock(treeLock_);
  // The tree is built and placed under the lock. The caret goes to the first block's first
  // character, or to null when there is no block.
  Chapter chapter = MakeEmptyChapter(geometry_);
  MeasureLatin(*chapter.root, geometry_.textSize);
  MoveTree(*chapter.root, geometry_.ChapterX(), TreeTop(), geometry_);
  chapter.currentBlock = FindFirstBlock(chapter.root.get());
  chapter.currentChar = chapter.currentBlock ? chapter.currentBlock->firstChar : nullptr;
  chapterScreen_.Show(std::move(chapter));
  for (const auto& module : modules_) module->OnChapterLoaded();
  Show(chapterScreen_);
}

void PageController::Display(ScreenId screen) {
  // Reading aloud stops only when another screen is chosen; showing the same screen again keeps it
  // going.
  if (screen != shown_->id()) StopReading();
  std::lock_guard lock(treeLock_);
  switch (screen) {
    case ScreenId::ChapterPage: Show(chapterScreen_); break;
    case ScreenId::LibraryPage: Show(libraryScreen_); break;
    case ScreenId::Contents: Show(contentsScreen_); break;
    case ScreenId::SearchResults: Show(resultsScreen_); break;
  }
}

void PageController::ReplaceScreens() {
  for (ListScreen* list : {&libraryScreen_, &contentsScreen_, &resultsScreen_}) {
    chunk* tree = list->root();
    if (!tree) continue;
    // Lists stay centred on the page.
    tree->x = static_cast<std::int16_t>(std::max(0, (geometry_.pageWidth - tree->width) / 2));
    list->ScrollTo(list->scroll(), TreeTop(), geometry_);
  }
  // The chapter is only placed again here; its x was set by the width fitting.
  chapterScreen_.ScrollTo(chapterScreen_.scroll(), TreeTop(), geometry_);
}

void PageController::SetVertical(bool vertical) {
  // Columns are laid out to end kColumnMargin short of the page's right edge. The scroll starts
  // over after the switch.
  SetChapterVertical(chapterScreen_.chapter(), vertical, geometry_, geometry_.pageWidth - kColumnMargin);
  chapterScreen_.ResetScroll();
}

int PageController::ScreenStep() const {
  const chunk* root = shown_->root();
  // Columns step by the width less both margins, rows by the height below TreeTop. Height 800 with
  // TreeTop 85 gives 715. The minimum of 1 keeps ScreenCount from dividing by zero.
  if (root && root->vertical) return std::max(1, width_ - 2 * kColumnMargin);
  return std::max(1, height_ - TreeTop());
}

int PageController::ScreenCount() const {
  const chunk* root = shown_->root();
  if (!root) return 1;
  const int length = root->vertical ? root->width : root->height;
  // Ceiling division: a tree 1500 high with a step of 715 gives (1500 + 714) / 715 = 3 screens.
  return std::max(1, (length + ScreenStep() - 1) / ScreenStep());
}

void PageController::ShowScreen(int index) {
  chunk* root = shown_->root();
  if (!root) return;
  // The clamp makes any index past the end show the last screen, and any negative index the first.
  const int step = std::clamp(index, 0, ScreenCount() - 1) * ScreenStep();
  if (root->vertical) {
    // Columns run leftwards from the page's right edge; a later screen brings them in from the left.
    MoveTree(*root, width_ - kColumnMargin - root->width + step, root->y, geometry_);
  } else {
    shown_->ScrollTo(step, TreeTop(), geometry_);
  }
  window_.Repaint();
}

void PageController::Show(PageScreen& screen) {
  // Only switches the pointer and repaints; callers that replace a tree hold the lock themselves.
  shown_ = &screen;
  window_.Repaint();
}

// --- Input

void PageController::Resize(int width, int height) {
  std::lock_guard lock(treeLock_);
  // An unchanged size does no layout. Both sizes are stored before SetVisibleHeights reads
  // height_, and the modules hear of the change last.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  FollowViewWidth(width);
  SetVisibleHeights();
  for (const auto& module : modules_) module->OnPageResized(width, height);
}

void PageController::SetVisibleHeights() {
  for (PageScreen* screen : std::initializer_list<PageScreen*>{&chapterScreen_, &libraryScreen_, &contentsScreen_, &resultsScreen_})
    screen->SetVisibleHeight(height_ - TreeTop());
}

void PageController::MouseMove(Point at) {
  std::lock_guard lock(treeLock_);
  // The edge bars appear and go with the mouse, so every move may change the picture.
  mouse_ = at;
  // The modules get the point under the lock, before the repaint.
  for (const auto& module : modules_) module->OnMouseMove(at);
  window_.Repaint();
}

void PageController::MouseLeave() {
  std::lock_guard lock(treeLock_);
  mouse_.reset();
  // std::nullopt tells the modules the mouse has left the page.
  for (const auto& module : modules_) module->OnMouseMove(std::nullopt);
  window_.Repaint();
}

// The first module that returns true ends the chain. The screen is asked only after that, and only
// when a screen handler is given (Text passes none). The lock is recursive, so handlers may call
// locked methods such as ScrollShown.
bool PageController::Offer(const std::function<bool(PageModule&)>& handle, const std::function<bool()>& screen) {
  std::lock_guard lock(treeLock_);
  bool taken = false;
  for (const auto& module : modules_) {
    if ((taken = handle(*module))) break;
  }
  if (!taken && screen) taken = screen();
  if (taken) window_.Repaint();
  return taken;
}

bool PageController::Click(Point at, MouseButton button) {
  const bool taken =
      Offer([&](PageModule& m) { return m.OnClick(at, button); }, [&] { return shown_->OnClick(at, button); });
  if (taken) return true;
  // Only a press nothing took reaches these window actions. The false returned still means the
  // page did not take the press, even when a window move or a menu follows. Other buttons do
  // nothing.
  if (button == MouseButton::Left) window_.StartWindowMove();
  if (button == MouseButton::Right)
    window_.ShowMenu(at, at.y < topBarBottom_ ? PageMenu::Header : PageMenu::Chapter, selectionMode_);
  return false;
}

void PageController::Release(Point at, MouseButton button) {
  // Every module hears the release, since none can take it. The cursor goes back to the arrow and
  // the page repaints in any case.
  for (const auto& module : modules_) module->OnRelease(at, button);
  window_.SetCursor(PageCursor::Arrow);
  window_.Repaint();
}

bool PageController::Wheel(Point at, int delta) {
  return Offer([&](PageModule& m) { return m.OnWheel(at, delta); },
               [&] { return shown_->OnWheel(delta, TreeTop(), geometry_); });
}

bool PageController::Key(const KeyInput& key) {
  return Offer([&](PageModule& m) { return m.OnKey(key); }, [&] { return PageKeys(key); });
}

bool PageController::PageKeys(const KeyInput& key) {
  chunk* root = shown_->root();
  if (!root) return false;
  const int step = ScreenStep();
  // The current screen is scroll divided by step: scroll 1500 with step 715 is screen 2, and Page
  // Down asks for 3, which ShowScreen clamps. Home and End return false for columns, so the key
  // counts as not taken.
  const int current = shown_->scroll() / step;
  switch (key.key) {
    case PageKey::PageDown: ShowScreen(current + 1); return true;
    case PageKey::PageUp: ShowScreen(std::max(0, current - 1)); return true;
    case PageKey::Home: if (root->vertical) return false; shown_->ScrollTo(0, TreeTop(), geometry_); return true;
    case PageKey::End: if (root->vertical) return false; shown_->ScrollTo(root->height, TreeTop(), geometry_); return true;
    default: return false;
  }
}

bool PageController::Text(std::u16string_view text) {
  // Typed text has no screen fallback: only a module can take it.
  return Offer([&](PageModule& m) { return m.OnText(text); }, {});
}

bool PageController::Command(int id) {
  // Modules are asked first. The controller itself answers only these three commands; any other id
  // returns false.
  return Offer([&](PageModule& m) { return m.OnCommand(id); }, [&] {
    switch (id) {
      case command::kWidenText: WidenText(); return true;
      case command::kNarrowText: NarrowText(); return true;
      case command::kSelectionMode: selectionMode_ = !selectionMode_; return true;
      default: return false;
    }
  });
}

// --- Painting

std::u16string PageController::shownCaption() const {
  // The note is shown with two leading spaces while the clock is before noteUntil_. After that, or
  // when there is no note, the caption is shown. An expired note is not cleared, only hidden.
  return !note_.empty() && std::chrono::steady_clock::now() < noteUntil_ ? u"  " + note_ : caption_;
}

void PageController::ShowNote(std::u16string note) {
  note_ = std::move(note);
  // Each note restarts the kNoteTime window. The repaint shows it at once; this method does
  // nothing when the window runs out.
  noteUntil_ = std::chrono::steady_clock::now() + kNoteTime;
  window_.Repaint();
}

ReadingScreen PageController::Compose() const {
  // Built afresh on each paint. The lock label appears only on the library page.
  ReadingScreen screen;
  screen.page = IntRect{0, 0, width_, height_};
  screen.backdrop.picture = background_.get();
  screen.backdrop.paper = services_.paper;
  screen.backdrop.caption = shownCaption();
  if (shown_->id() == ScreenId::LibraryPage) screen.backdrop.lockLabel = lockLabel_;
  screen.topBarBottom = topBarBottom_;
  screen.mouse = mouse_;
  const chunk* shown = shown_->root();
  if (shown) screen.shownText = ScreenTree{shown, shown_->style()};
  screen.chapterRoot = chapterScreen_.root();
  const Chapter& chapter = chapterScreen_.chapter();
  screen.caret = CaretRect();
  // The caret's block and character are marked only while the chapter itself is shown and no text
  // layer holds the caret.
  if (shown && shown == chapterScreen_.root() && !caretLayer_) {
    screen.shownText.style.caretBlock = chapter.currentBlock;
    screen.shownText.style.caretChar = chapter.currentChar;
  }
  // Modules add their parts last, in the order they were added.
  for (const auto& module : modules_) module->Compose(screen);
  return screen;
}

std::optional<IntRect> PageController::CaretRect() const {
  if (caretLayer_) {
    // A text layer is drawn only over the chapter page.
    if (shown_ != &chapterScreen_) return std::nullopt;
    const Chapter& layer = *caretLayer_;
    return CaretBar(CaretState{layer.currentBlock, layer.currentChar, layer.root.get(), topBarBottom_, false});
  }
  const Chapter& chapter = chapterScreen_.chapter();
  return CaretBar(CaretState{chapter.currentBlock, chapter.currentChar, shown_->root(), topBarBottom_, false});
}

void PageController::SetButtonStyle(int style) {
  buttonStyle_ = style;
  window_.Repaint();
}

void PageController::SetCaretLayer(Chapter* layer) {
  // Setting the same layer again does nothing, so no repaint follows.
  if (caretLayer_ == layer) return;
  caretLayer_ = layer;
  window_.Repaint();
}

void PageController::Paint(Canvas& canvas) {
  std::lock_guard lock(treeLock_);
  // The size is taken from the canvas so that the layout matches the surface. The lock is held
  // across composing and painting, so a worker cannot change a tree partway through.
  width_ = canvas.Width();
  height_ = canvas.Height();
  renderer_.PaintReadingScreen(canvas, Compose());
}

void PageController::PaintPicture(Canvas& canvas, int backgroundFrame) {
  width_ = canvas.Width();
  height_ = canvas.Height();
  // Composed as for Paint, then stripped of the mouse and the caret. It carries the idle caption
  // and the requested background frame.
  ReadingScreen screen = Compose();
  screen.mouse.reset();
  screen.caret.reset();
  screen.backdrop.caption = kIdleCaption;
  screen.backdrop.frame = backgroundFrame;
  renderer_.PaintReadingScreen(canvas, screen);
}

// --- First update and shut-down

void PageController::PrepareWindow() {
  // Forgets the mouse, so nothing that follows the mouse is drawn before the first move.
  mouse_.reset();
  window_.PrepareWindow();
}

PageDecorations PageController::CreatePageDecorations() {
  // The scroll-mount bars and the rule line come with the page layers; until then the styles
  // are those of a fresh page.
  return {};
}

int PageController::ListDefaultBackgrounds() {
  // Rebuilt from scratch with only non-folder picture files, in the order ListFolderSorted gives.
  // A background index is a position in this list. Returns the count.
  defaultBackgrounds_.clear();
  const std::u16string folder = BackgroundFolder(services_.programFolder, false);
  for (const FolderEntry& entry : ListFolderSorted(folder)) {
    if (!entry.isFolder && IsPictureName(entry.name)) defaultBackgrounds_.push_back(JoinPath(folder, entry.name));
  }
  return static_cast<int>(defaultBackgrounds_.size());
}

// With no reading aloud set, the getters answer 0 or -1 and the setters do nothing.
int PageController::StartSpeechEngine() { return reading_ ? reading_->StartEngine() : 0; }

void PageController::SelectVoice(int index) {
  if (reading_) reading_->SelectVoice(index);
}

void PageController::SetSpeakingRate(int rate) {
  if (reading_) reading_->SetRate(rate);
}

int PageController::ChosenVoice() const { return reading_ ? reading_->ChosenVoice() : -1; }
int PageController::EngineVoice() const { return reading_ ? reading_->EngineVoice() : -1; }

void PageController::BuildButtonBars() {
  for (const auto& module : modules_) module->OnBuildBars();
}

void PageController::StartRepaintTicker() { ticker_.Start(); }

void PageController::CreateDrawingSurface() { window_.CreateSurface(); }

void PageController::BuildScreens(const ScreenSetup& setup) {
  // Typography and spacing are copied, and the faces set, before SetTextSizes, whose measuring and
  // re-flow use them.
  geometry_.typography = setup.geometry.typography;
  geometry_.lineSpacing = setup.geometry.lineSpacing;
  chapterScreen_.SetFaces(setup.faceName, setup.codeFaceName);
  SetTextSizes(setup.geometry.textSize, setup.geometry.codeSize);
  // The lists are built by the modules that fill them; the background is set now.
  backgroundIndex_ = setup.backgroundIndex;
  lockLabel_ = setup.lockLabel;
  LoadBackground();
}

void PageController::ShowLibraryPage() {
  for (const auto& module : modules_) module->OnShowLibraryPage();
}

void PageController::LayOutPage() {
  // Through the screen's own placement: a drawn list keeps its lines centred.
  shown_->ScrollTo(shown_->scroll(), TreeTop(), geometry_);
}

void PageController::Repaint() { window_.Repaint(); }

// Only raises the flag; the worker reads it through PictureWorkerStopRequested.
void PageController::RequestPictureWorkerStop() { pictureStop_ = true; }

void PageController::RequestRepaintTickerStop() { ticker_.RequestStop(); }

void PageController::MarkClosing() {
  // Reading aloud is asked to stop but not waited for; shut-down waits on ReadingWorkerIdle.
  closing_ = true;
  if (reading_) reading_->RequestStop();
}

const ManualResetEvent& PageController::ReadingWorkerIdle() const {
  const ManualResetEvent* idle = reading_ ? reading_->Idle() : nullptr;
  // Uses the reader's own idle event when it has one. Otherwise it uses the controller's event,
  // which is created signalled, so a wait on it returns at once.
  return idle ? *idle : readingIdle_;
}

void PageController::FreeScreens() {
  // Reading aloud stops before the lock is taken. Then every tree and the background are dropped,
  // and the chapter screen is put back on display.
  StopReading();
  std::lock_guard lock(treeLock_);
  background_.reset();
  chapterScreen_.Show(Chapter{});
  libraryScreen_.SetTree(nullptr);
  contentsScreen_.SetTree(nullptr);
  resultsScreen_.SetTree(nullptr);
  shown_ = &chapterScreen_;
  // With the list emptied, a later LoadBackground finds no picture for any index.
  defaultBackgrounds_.clear();
}

void PageController::WriteBookmarks() {
  // Does nothing until the application has handed in a writer.
  if (bookmarkWriter_) bookmarkWriter_();
}

}  // namespace zerrin
