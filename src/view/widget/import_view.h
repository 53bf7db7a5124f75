#pragma once
// CImportView: the page view, the right pane of the main window. It paints the page itself
// into an off-screen surface and copies that to the screen. It owns the page's workers (the
// repaint ticker, the picture-generation and read-aloud workers) and their idle events; the
// shell drives its first update and its end through PageViewSteps.

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "document/chapter_context.h"
#include "platform/manual_reset_event.h"
#include "platform/qt_canvas.h"
#include "view/core/layout_settings.h"
#include "view/core/page_renderer.h"
#include "view/core/picture_book.h"
#include "view/widget/page_view_steps.h"
#include "view/widget/repaint_ticker.h"

namespace zerrin {

// The caption the page shows while no long work is running.
inline constexpr char kIdleCaption[] = "  Zerrin";

class CImportView final : public QAbstractScrollArea, public PageViewSteps {
  Q_OBJECT

 public:
  explicit CImportView(QWidget* parent = nullptr);
  // Stops the repaint ticker and joins it before anything it reaches goes away.
  ~CImportView() override;

  // The view's own commands, offered first; false when `id` is not one of them.
  bool OnCommand(int id);

  const QString& caption() const { return caption_; }
  const std::vector<std::u16string>& defaultBackgrounds() const { return defaultBackgrounds_; }
  // True once the read-aloud worker has been told to stop for good.
  bool closing() const { return closing_.load(); }

  // Puts the chapter file at `path` on the page and repaints; false when it could not be read
  // (the reader has told the user). A developer aid until the library page opens chapters.
  bool OpenChapter(const std::u16string& path);
  // The text and code sizes chosen in the preferences: the chapter on the page is set in them
  // and laid out again (the caller repaints).
  void ApplyTextSizes(int textSize, int codeSize);
  const ChapterContext& chapter() const { return chapter_; }
  // While suspended, paints return at once (the window keeps what it showed).
  void SuspendPainting(bool suspended) { paintSuspended_ = suspended; }

  // PageViewSteps
  void PrepareWindow() override;
  PageDecorations CreatePageDecorations() override;
  int ListDefaultBackgrounds() override;
  int StartSpeechEngine() override;
  void SelectVoice(int index) override;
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
  const ManualResetEvent& ReadingWorkerIdle() const override { return readingIdle_; }
  void FreeScreens() override;
  void WriteBookmarks() override;

 signals:
  // A command chosen in the view's context menu, for the main window's dispatch.
  void commandRequested(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // What the renderer is to paint now: the page's trees, the mouse and the caret.
  ReadingScreen CurrentScreen() const;

  QImage surface_;             // the off-screen surface, the size of the viewport
  std::unique_ptr<Picture> background_;  // the page background picture; null = plain paper
  QString caption_ = QString::fromUtf8(kIdleCaption);
  std::vector<std::u16string> defaultBackgrounds_;  // paths of the default set, in listing order

  // Idle events of the workers that arrive with picture export and reading aloud; created
  // signalled, reset by a worker while it runs.
  ManualResetEvent pictureIdle_{true};
  ManualResetEvent readingIdle_{true};
  std::atomic<bool> pictureStop_{false};
  std::atomic<bool> closing_{false};

  // The page: its layout settings, the chapter, and the renderer painting it from the trees
  // with the current colour settings.
  LayoutSettings layout_;
  ChapterContext chapter_;
  QtPictureSource pictureSource_;
  PictureBook pictures_;
  PageRenderer renderer_;
  bool paintSuspended_ = false;

  // Last member: destroyed (and joined) first.
  RepaintTicker ticker_;
};

}  // namespace zerrin
