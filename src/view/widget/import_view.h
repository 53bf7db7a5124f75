#pragma once
// CImportView: the page view, the right pane of the main window. A router: Qt's events become
// calls on the page controller, and the controller's requests (repaint, a message) become Qt
// calls. It paints by letting the controller draw into an off-screen surface and copying that
// to the screen once.

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <memory>
#include <optional>

#include "platform/environment.h"
#include "platform/message_box.h"
#include "platform/qt_canvas.h"
#include "speech/page_reading.h"
#include "platform/qt_image_tools.h"
#include "view/core/code_page_export.h"
#include "view/core/editing_module.h"
#include "view/core/page_controller.h"
#include "view/core/page_layers_module.h"
#include "view/core/picture_export_module.h"
#include "view/core/page_reader.h"
#include "view/core/page_window.h"

namespace zerrin {

class CImportView final : public QAbstractScrollArea, public PageWindow {
  Q_OBJECT

 public:
  // The services of `env` and `colours` must outlive the view.
  CImportView(const Environment& env, const ColourSettings& colours, QWidget* parent = nullptr);
  ~CImportView() override;

  PageController& controller() const { return *controller_; }
  // The services the page's subsystems use (clipboard, desktop shell, speech, ...).
  const Environment& environment() const { return env_; }
  // The reader's modules on the page (bars, navigation, commands).
  const Reader& reader() const { return reader_; }
  // Reading aloud on the page (the reading bar's buttons, the voice list).
  PageReadingAloud& reading() const { return *reading_; }
  // The editing module on the page (caret, typing, selection, clipboard, undo).
  EditingModule& editing() const { return *editing_; }
  // The page layers and the picture export on the page.
  PageLayersModule& layers() const { return *layers_; }
  PictureExportModule& pictureExport() const { return *pictureExport_; }
  // Saves the edited chapter before the window closes; false when that failed and the user
  // chose to keep the window open.
  bool SaveBeforeClosing();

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
  const Environment env_;
  MessageBox& messages_;
  QImage surface_;  // the off-screen surface, the size of the viewport
  QtPictureSource pictureSource_;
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
  // The page's subsystems built here; the controller's modules refer to them.
  CodePageExport html_;
  // Destroyed before the members above, so its ticker stops before the rest goes.
  std::unique_ptr<PageController> const controller_;
  PageReadingAloud* const reading_;  // a module of the controller
  // The controller's modules, owned by it.
  EditingModule* editing_ = nullptr;
  PageLayersModule* layers_ = nullptr;
  PictureExportModule* pictureExport_ = nullptr;
  Reader reader_;
};

}  // namespace zerrin
