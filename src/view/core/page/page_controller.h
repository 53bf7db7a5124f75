#pragma once
// The page view's behaviour without a window: it owns the page geometry, the screens (the
// chapter page and the drawn lists) with the one on display, the background and caption, and
// the modules that join the page; it answers input given as plain calls and paints onto any
// Canvas. The window (PageWindow) only turns its events into these calls and shows what the
// controller paints. Interface thread only, but for the workers' idle events.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "codecolour/colour_settings.h"
#include "document/page_geometry.h"
#include "platform/canvas.h"
#include "platform/glyph_metrics.h"
#include "platform/manual_reset_event.h"
#include "platform/result.h"
#include "view/core/layout/page_input.h"
#include "view/core/page/page_module.h"
#include "view/core/paint/page_renderer.h"
#include "view/core/page/page_screens.h"
#include "view/core/page/page_subsystems.h"
#include "view/core/page/page_view_steps.h"
#include "view/core/page/page_window.h"
#include "view/core/paint/picture_book.h"
#include "view/core/paint/repaint_ticker.h"

namespace zerrin {

// The caption the page shows while no long work is running.
inline constexpr char16_t kIdleCaption[] = u"  Zerrin";

// The page where no background picture is drawn: rice paper.
inline constexpr Colour kPaperColour = Rgb(0xF4, 0xEC, 0xD8);

// What the page draws with. All references must outlive the controller.
struct PageServices {
  std::u16string programFolder;      // ends with "/"
  PictureSource& pictures;
  const ColourSettings& colours;     // the current colours, read on every paint
  Colour paper = kPaperColour;
  // The chapter face's Latin advances, which typeset rows set Western words by (null: the
  // default face's table).
  GlyphMetrics* glyphs = nullptr;
};

class PageController final : public PageViewSteps {
 public:
  PageController(PageWindow& window, PageServices services);
  // Stops the repaint ticker and joins it.
  ~PageController() override;
  PageController(const PageController&) = delete;
  PageController& operator=(const PageController&) = delete;

  // Modules see input before the screens, in the order they were added.
  void AddModule(std::unique_ptr<PageModule> module);
  // Reading aloud: started and stopped with the page, and stopped (waiting for its end) before
  // the tree on display is replaced or cleared. Must outlive the controller's use of it.
  void SetReading(ReadingAloud* reading) { reading_ = reading; }
  // Stops reading aloud and waits until it has ended (before an edit of the whole tree).
  void StopReading();

  // Guards the trees on display against a worker that reads or marks them (reading aloud):
  // the controller holds it while it paints, lays out and handles input; a worker holds it
  // while it touches a tree. Recursive, so input handlers may take it again.
  std::recursive_mutex& treeLock() { return treeLock_; }
  // The tree on display scrolled down by `pixels` and laid out again (tree lock held).
  void ScrollShown(int pixels);

  // --- What the page shows
  // Reads the chapter file at `path` and puts it on the chapter page, which goes on display.
  // A file that holds no chapter gives an empty page unless told to refuse it; on any other
  // error (a damaged chapter among them) nothing changes. The caller shows the error.
  enum class IfNotAChapter { ShowEmptyPage, Refuse };
  Status OpenChapter(std::u16string_view path, IfNotAChapter ifNotAChapter = IfNotAChapter::ShowEmptyPage);
  // The page's text sizes: the chapter on the page is set in them and laid out again.
  void SetTextSizes(int textSize, int codeSize);
  // Sets the space between lines (and typeset columns), lays the chapter out again, repaints.
  void SetLineSpacing(int pixels);
  // The page `width` pixels wide with lines of width - 150; the chapter is centred and laid
  // out again.
  void SetPageWidth(int width);
  // The chapter in columns running right to left from the page's right edge (or back in rows).
  void SetVertical(bool vertical);
  // The window-width switch: a page as wide as the screen (lines 300 pixels shorter), or back to
  // the normal page of 1000 pixels with lines of 850. The chapter is re-centred, every screen
  // placed again, the main window resized and the modules told.
  void ToggleWindowWidth();
  // Lines 50 pixels longer (while they stay narrower than the page) or shorter (while they stay
  // above 400); the chapter is centred and re-flowed.
  void WidenText();
  void NarrowText();
  // The faces of chapter text and program source lines where a chapter names none (empty: the
  // default faces).
  void SetFaces(std::u16string face, std::u16string codeFace);
  // The face the chapter page's text is drawn in: the chapter's own when it names one, else the
  // page's (empty: the default face).
  std::u16string PageFace() const;
  // The background picture `index` of the default set (-1: plain paper); a random one.
  void SetBackground(int index);
  void RandomBackground();
  int backgroundIndex() const { return backgroundIndex_; }

  // A new, empty chapter on the chapter page, which goes on display. The caller saved the old.
  void StartNewChapter();
  // Puts `screen` on display (its tree as it stands).
  void Display(ScreenId screen);
  ChapterScreen& chapterScreen() { return chapterScreen_; }
  ListScreen& libraryScreen() { return libraryScreen_; }
  ListScreen& contentsScreen() { return contentsScreen_; }
  ListScreen& resultsScreen() { return resultsScreen_; }
  PageWindow& window() { return window_; }
  const std::u16string& programFolder() const { return services_.programFolder; }
  // Where a tree on screen starts: 5 pixels below the top bar.
  int TreeTop() const { return topBarBottom_ + 5; }
  int topBarBottom() const { return topBarBottom_; }
  void SetTopBarBottom(int bottom) {
    topBarBottom_ = bottom;
    SetVisibleHeights();
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // The button style the header menu switches (1 or 2; 0 until it is first chosen). Setting it
  // repaints the page.
  int buttonStyle() const { return buttonStyle_; }
  void SetButtonStyle(int style);
  // Selection mode (the context menu's item shows it).
  bool selectionMode() const { return selectionMode_; }
  void SetSelectionMode(bool on) { selectionMode_ = on; }

  // Screens: the tree on display seen one page at a time, as Page Down steps through it. Rows
  // step by the page's height below the top bar; columns by the page's width less its margins.
  // At least one screen; showing one past the last shows the last.
  int ScreenCount() const;
  void ShowScreen(int index);
  void SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    note_.clear();
  }
  // A short word for the reader (a save done, where a file went, why reading cannot start),
  // shown in the caption for a few seconds and then giving way to the caption again.
  void ShowNote(std::u16string note);
  static constexpr std::chrono::seconds kNoteTime{5};

  const PageGeometry& geometry() const { return geometry_; }
  const Chapter& chapter() const { return chapterScreen_.chapter(); }
  Chapter& chapter() { return chapterScreen_.chapter(); }
  // The free text layer that holds the caret instead of the chapter (typing, keys and the
  // selection go there); null while the chapter holds it. The layer must outlive its turn.
  Chapter* caretLayer() const { return caretLayer_; }
  void SetCaretLayer(Chapter* layer);
  // The text the caret is in: the caret layer, else the chapter.
  Chapter& caretText() { return caretLayer_ ? *caretLayer_ : chapter(); }
  const Chapter& caretText() const { return caretLayer_ ? *caretLayer_ : chapter(); }
  ScreenId shownScreen() const { return shown_->id(); }
  const std::vector<std::u16string>& defaultBackgrounds() const { return defaultBackgrounds_; }
  const std::u16string& caption() const { return caption_; }
  // What the caption shows now: a note while it lasts, else the caption.
  std::u16string shownCaption() const;
  bool closing() const { return closing_.load(); }

  // --- Input (client pixels of the page). Each returns whether something took it; the
  // controller repaints the window when anything changed.
  void Resize(int width, int height);
  void MouseMove(Point at);
  void MouseLeave();
  // A press of `button`. A left press that nothing takes starts moving the main window; a right
  // press that nothing takes opens the header menu above the top bar's bottom, the page menu
  // below it.
  bool Click(Point at, MouseButton button);
  void Release(Point at, MouseButton button);
  bool Wheel(Point at, int delta);
  bool Key(const KeyInput& key);
  bool Text(std::u16string_view text);
  bool Command(int id);

  // Where the caret is drawn (client pixels); none while it is hidden.
  std::optional<IntRect> CaretRect() const;

  // Paints the page as it stands onto `canvas` (the size of the page).
  void Paint(Canvas& canvas);
  // The page as a picture of itself: as Paint, but without what follows the mouse, without the
  // caret, with the idle caption, and an animated background at `backgroundFrame`.
  void PaintPicture(Canvas& canvas, int backgroundFrame);
  // The page background picture; null for plain paper.
  const Picture* backgroundPicture() const { return background_.get(); }
  // The frame of the page's animation shown last (the pendants' frame).
  int AnimationFrame() const { return pictures_.pendantFrame(); }
  // The picture number a panel shows a picture file by (a picture dropped on the page).
  int PictureNumberFor(const std::u16string& path) { return pictures_.NumberFor(path); }
  // The picture worker's idle event (shut-down waits for it) and whether shut-down asked the
  // worker to stop; any thread.
  ManualResetEvent& PictureWorkerEvent() { return pictureIdle_; }
  bool PictureWorkerStopRequested() const { return pictureStop_.load(); }

  // --- PageViewSteps
  void PrepareWindow() override;
  PageDecorations CreatePageDecorations() override;
  int ListDefaultBackgrounds() override;
  int StartSpeechEngine() override;
  void SelectVoice(int index) override;
  void SetSpeakingRate(int rate) override;
  int ChosenVoice() const override;
  int EngineVoice() const override;
  void BuildButtonBars() override;
  void StartRepaintTicker() override;
  void CreateDrawingSurface() override;
  void BuildScreens(const ScreenSetup& setup) override;
  void ShowLibraryPage() override;
  void LayOutPage() override;
  void Repaint() override;
  void RequestPictureWorkerStop() override;
  const ManualResetEvent& PictureWorkerIdle() const override { return pictureIdle_; }
  void RequestRepaintTickerStop() override;
  const ManualResetEvent& RepaintTickerIdle() const override { return ticker_.Idle(); }
  void MarkClosing() override;
  const ManualResetEvent& ReadingWorkerIdle() const override;
  void FreeScreens() override;
  void WriteBookmarks() override;
  // The bookmark store belongs to the application; it hands in how to write it.
  void SetBookmarkWriter(std::function<void()> write) { bookmarkWriter_ = std::move(write); }

 private:
  // The screens learn how much of a tree shows below the top bar.
  // The page as wide as the view (Resize); the chapter re-flowed on it.
  void FollowViewWidth(int width);
  void FitChapterToPage();
  // The chapter moved to the page's chapter x and re-flowed there (a new page width).
  void FitChapterToWidth();
  void SetVisibleHeights();
  // The page's margin left and right of columns.
  static constexpr int kColumnMargin = 50;
  // What a window's vertical scroll bar takes (the text is centred beside one).
  static constexpr int kScrollBarWidth = 17;
  // The page follows the view's width down to this; lines keep this much room beside them, as
  // the 1000-pixel page's 850-pixel lines do.
  static constexpr int kNarrowestPage = 400;
  void ReflowForLineLength();
  // Page Up/Down step through the screens of the tree on display, Home and End go to its
  // first and last (rows only: columns have their screens).
  bool PageKeys(const KeyInput& key);
  int ScreenStep() const;
  void Show(PageScreen& screen);
  void LoadBackground();
  // Hands the layout the Latin advances of the face `root`'s rows are drawn in at `textSize`.
  void MeasureLatin(const chunk& root, int textSize);
  // Every screen placed again after the page width changed.
  void ReplaceScreens();
  // Input goes to the modules in order, then (when given) to the screen on display; the window
  // repaints when one took it.
  bool Offer(const std::function<bool(PageModule&)>& handle, const std::function<bool()>& screen);
  ReadingScreen Compose() const;

  PageWindow& window_;
  PageServices services_;
  PageGeometry geometry_;
  // The bottom of the top bar; until the bars exist a tree starts at the top margin.
  int topBarBottom_ = PageGeometry{}.topMargin - 5;
  int width_ = 0;
  int height_ = 0;
  std::optional<Point> mouse_;

  ChapterScreen chapterScreen_{geometry_};
  ListScreen libraryScreen_{ScreenId::LibraryPage};
  ListScreen contentsScreen_{ScreenId::Contents};
  ListScreen resultsScreen_{ScreenId::SearchResults};
  PageScreen* shown_ = &chapterScreen_;

  std::vector<std::unique_ptr<PageModule>> modules_;
  PictureBook pictures_;
  PageRenderer renderer_;
  std::unique_ptr<Picture> background_;  // the page background picture; null = plain paper
  std::vector<std::u16string> defaultBackgrounds_;  // paths of the default set, in listing order
  std::u16string caption_ = kIdleCaption;
  std::u16string lockLabel_;  // the lock entry's label, drawn on the library page
  int chosenLineLength_ = PageGeometry::kLineLength;  // the longest line the reader chose
  std::u16string note_;
  std::chrono::steady_clock::time_point noteUntil_;
  int backgroundIndex_ = -1;
  std::mt19937 random_{std::random_device{}()};
  bool selectionMode_ = false;
  int buttonStyle_ = 0;

  // Idle events of the workers that arrive with picture export and reading aloud; created
  // signalled, reset by a worker while it runs.
  ManualResetEvent pictureIdle_{true};
  ManualResetEvent readingIdle_{true};
  std::atomic<bool> pictureStop_{false};
  std::atomic<bool> closing_{false};

  ReadingAloud* reading_ = nullptr;
  Chapter* caretLayer_ = nullptr;
  std::recursive_mutex treeLock_;
  std::function<void()> bookmarkWriter_;

  // Last member: destroyed (and joined) first.
  RepaintTicker ticker_;
};

}  // namespace zerrin
