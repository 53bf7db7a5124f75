#pragma once
// PageWidget: the page view's widget, a router. Qt's events become calls on the page controller,
// and the controller's requests (repaint, a message, a menu) become Qt calls. It paints by
// letting the controller draw into an off-screen surface and copying that to the screen once.
// It builds nothing of the page: whoever composes the page (the application's CImportView)
// hands it the controller and the editor with Route().

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <memory>
#include <optional>

#include "platform/environment.h"
#include "platform/message_box.h"
#include "platform/qt_canvas.h"
#include "platform/qt_image_tools.h"
#include "view/core/editing/editing_module.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_window.h"

namespace zerrin {

class PageWidget : public QAbstractScrollArea, public PageWindow {
  Q_OBJECT

 public:
  // The services of `env` must outlive the widget.
  explicit PageWidget(const Environment& env, QWidget* parent = nullptr);
  ~PageWidget() override;

  // The services the page's subsystems use (clipboard, desktop shell, speech, ...).
  const Environment& environment() const { return env_; }

  // The input method asks where the caret is (its candidate window opens there).
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // While suspended, paints return at once (the window keeps what it showed).
  void SuspendPainting(bool suspended) { paintSuspended_ = suspended; }

  // PageWindow
  void PrepareWindow() override;
  void CreateSurface() override;
  void Repaint() override;
  void PostRepaint() override;
  void Post(std::function<void()> task) override;
  void Report(const Error& error) override;
  bool Ask(std::u16string_view question) override;
  int ScreenWidth() const override;
  void SetMainWindowWidth(int width) override;
  void StartWindowMove() override;
  void SetWindowText(std::u16string_view text) override;
  void SetCursor(PageCursor shape) override;
  void ShowMenu(Point at, PageMenu menu, bool selectionMode) override;
  void OpenSettingsWindow() override;
  void ShowWordCount(const WordCount& count) override;
  std::optional<std::u16string> ChoosePictureFile() override;
  void ShowPictureWindow(std::u16string_view picture) override;

 signals:
  // The right button asks for the page's menu at `globalPos`; the main window builds it from
  // its command table.
  void menuRequested(QPoint globalPos, zerrin::PageMenu menu, bool selectionMode);
  // 工具 or command 32973: the settings window is to open (or come to the front).
  void settingsWindowRequested();

 protected:
  // The pictures, image tools and glyph measures the page draws with; they live as long as the
  // widget.
  PictureSource& pictureSource() { return pictureSource_; }
  GlyphMetrics& glyphMetrics() { return glyphMetrics_; }
  ImageTools& imageTools() { return imageTools_; }
  // Events go to `controller` from now on, input-method compositions to `editing`. Both must
  // outlive the widget's events (the composer drops them in its destructor, before the widget).
  void Route(PageController& controller, EditingModule& editing);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // A surface the viewport's size, in the paper colour.
  void AllocateSurface();

  const Environment env_;
  MessageBox& messages_;
  // The off-screen surface, the size of the viewport, allocated by the paint that needs it (a
  // start sizes the page several times before its first frame).
  QImage surface_;
  bool sized_ = false;  // the page follows the viewport's size (from CreateSurface on)
  QtPictureSource pictureSource_;
  QtGlyphMetrics glyphMetrics_;
  QtImageTools imageTools_;
  // The always-on-top picture window, made on first use.
  std::unique_ptr<QLabel> pictureWindow_;
  bool painting_ = false;  // a paint started from inside another (a modal loop) returns at once
  bool paintSuspended_ = false;
  // A press that no panel took, at this screen point: the window moves once the pointer is
  // dragged from it. True while the press is still pending or has just become a move.
  bool FollowMovePress(const QMouseEvent& event);
  std::optional<QPoint> movePress_;
  // Moving the main window by hand (where the window system cannot move it): where the pointer
  // grabbed it, relative to the window's corner.
  std::optional<QPoint> moveGrab_;
  // Where events go (see Route); owned by the composer.
  PageController* controller_ = nullptr;
  EditingModule* editing_ = nullptr;
};

}  // namespace zerrin
