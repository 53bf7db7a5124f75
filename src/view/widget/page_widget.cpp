/*
 * Bridges Qt and the page controller. The Qt event handlers turn mouse, wheel, key and
 * input-method events into controller calls, and the PageWindow methods carry out the controller's
 * requests as Qt calls: repaints, posted tasks, message boxes, cursor shape, window geometry and
 * dialogs. The handlers dereference controller_ and editing_ without checking, so Route must run
 * before events or paints arrive. Painting goes through an off-screen surface the size of the
 * viewport: the controller draws on it and it is copied to the screen once. StartWindowMove,
 * FollowMovePress and mouseReleaseEvent together turn a drag into a window move.
 */
#include "view/widget/page_widget.h"

#include "view/widget/word_count_dlg.h"

#include "platform/large_image.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace zerrin {
namespace {

// Truncates toward zero, so 3.7 becomes 3 and -0.5 becomes 0.
Point ToPoint(const QPointF& p) { return Point{static_cast<int>(p.x()), static_cast<int>(p.y())}; }

// Buttons other than these give nullopt, and their presses and releases never reach the
// controller.
std::optional<MouseButton> ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// Keys outside the list leave key.key at its default. keyPressEvent skips controller_->Key when
// that is PageKey::Other.
KeyInput ToKey(const QKeyEvent& event) {
  KeyInput key;
  switch (event.key()) {
    case Qt::Key_Left: key.key = PageKey::Left; break;
    case Qt::Key_Right: key.key = PageKey::Right; break;
    case Qt::Key_Up: key.key = PageKey::Up; break;
    case Qt::Key_Down: key.key = PageKey::Down; break;
    case Qt::Key_PageUp: key.key = PageKey::PageUp; break;
    case Qt::Key_PageDown: key.key = PageKey::PageDown; break;
    case Qt::Key_Home: key.key = PageKey::Home; break;
    case Qt::Key_End: key.key = PageKey::End; break;
    case Qt::Key_Delete: key.key = PageKey::Delete; break;
    case Qt::Key_Backspace: key.key = PageKey::Backspace; break;
    case Qt::Key_Return: case Qt::Key_Enter: key.key = PageKey::Enter; break;
    case Qt::Key_Escape: key.key = PageKey::Escape; break;
    default: break;
  }
  key.shift = event.modifiers() & Qt::ShiftModifier;
  key.control = event.modifiers() & Qt::ControlModifier;
  key.alt = event.modifiers() & Qt::AltModifier;
  return key;
}

}  // namespace

PageWidget::PageWidget(const Environment& env, QWidget* parent)
    : QAbstractScrollArea(parent), env_(env), messages_(env.messages) {
  // The page draws its own scroll bar.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  // Without this attribute Qt sends the widget no input-method events, so composed text would
  // never reach inputMethodEvent.
  setAttribute(Qt::WA_InputMethodEnabled);
  // The paint covers the whole viewport with the surface, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking delivers moves without a held button, so the controller's MouseMove sees hovering
  // too.
  viewport()->setMouseTracking(true);
}

PageWidget::~PageWidget() = default;

void PageWidget::Route(PageController& controller, EditingModule& editing) {
  controller_ = &controller;
  editing_ = &editing;
}

// --- PageWindow

void PageWidget::PrepareWindow() {
  // Dropping the surface and clearing sized_ makes the next paint allocate afresh. Resizes are
  // also not passed to the controller until CreateSurface runs.
  surface_ = QImage();
  sized_ = false;
  setCursor(Qt::ArrowCursor);
  viewport()->setCursor(Qt::ArrowCursor);
  activateWindow();
  setFocus(Qt::OtherFocusReason);
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  setEnabled(true);
}

// The controller gets the viewport size, at least 1 x 1, and from here on every resize repeats
// this.
void PageWidget::CreateSurface() {
  sized_ = true;
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  controller_->Resize(size.width(), size.height());
}

// Called from paintEvent whenever the surface size no longer matches the viewport. The new surface
// starts as plain paper.
void PageWidget::AllocateSurface() {
  CreateSurface();
  surface_ = NewLargeImage(viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  surface_.fill(ToQColor(kPaperColour));
}

void PageWidget::Repaint() {
  viewport()->update();
  // The input method's candidate window follows the caret.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void PageWidget::PostRepaint() {
  // Queued, so it can be called from the ticker's or any other thread; the update itself runs on
  // the viewport's thread.
  QMetaObject::invokeMethod(viewport(), qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void PageWidget::Post(std::function<void()> task) {
  // Queued to the view's thread; dropped with the view when it goes first.
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void PageWidget::Report(const Error& error) {
  // An error with an empty message shows nothing.
  if (!error.message.empty()) Tell(messages_, error.message);
}

bool PageWidget::Ask(std::u16string_view question) {
  // Any answer but Yes gives false.
  return Tell(messages_, std::u16string(question), MessageButtons::YesNo) == MessageAnswer::Yes;
}

int PageWidget::ScreenWidth() const {
  const QScreen* screen = window()->screen();
  // When the window has no screen, the page width is returned.
  return screen ? screen->geometry().width() : PageGeometry::kPageWidth;
}

void PageWidget::SetMainWindowWidth(int width) {
  QWidget* frame = window();
  const QRect screen = frame->screen() ? frame->screen()->availableGeometry() : frame->geometry();
  // Centres the frame horizontally on the available area, keeping its top and height: an area 1920
  // wide and a width of 1200 put the left edge at left + 360.
  frame->setGeometry(screen.left() + (screen.width() - width) / 2, frame->y(), width, frame->height());
}

void PageWidget::SetCursor(PageCursor shape) {
  Qt::CursorShape qt = Qt::ArrowCursor;
  switch (shape) {
    case PageCursor::SizeFalling: qt = Qt::SizeFDiagCursor; break;
    case PageCursor::SizeRising: qt = Qt::SizeBDiagCursor; break;
    case PageCursor::Move: qt = Qt::SizeAllCursor; break;
    case PageCursor::Arrow: break;
  }
  viewport()->setCursor(qt);
}

void PageWidget::StartWindowMove() {
  // A click never moves the window: the move starts once the pointer has travelled a few pixels
  // with the button held (a window manager that is handed a move after the release would keep
  // the window on the pointer until the next click).
  movePress_ = QCursor::pos();
}

// Returns true while the press waits within the drag distance or has just become a move, so
// mouseMoveEvent passes nothing to the controller then. Once the left button is no longer held,
// the press is dropped and false is returned.
bool PageWidget::FollowMovePress(const QMouseEvent& event) {
  if (!movePress_) return false;
  if (!(event.buttons() & Qt::LeftButton)) {
    movePress_.reset();
    return false;
  }
  const QPoint now = event.globalPosition().toPoint();
  // The distance is Manhattan: with a drag distance of 10, moving 4 right and 5 down (9) still
  // waits.
  if ((now - *movePress_).manhattanLength() < QApplication::startDragDistance()) return true;
  const QPoint pressedAt = *movePress_;
  movePress_.reset();
  QWidget* frame = window();
  // startSystemMove returns false where the window system cannot move the window, which leads to
  // the manual move below.
  if (frame->windowHandle() && frame->windowHandle()->startSystemMove()) return true;
  // Without the window system's move the window follows the pointer until the button is up,
  // and nothing is painted meanwhile.
  moveGrab_ = pressedAt - frame->pos();
  SuspendPainting(true);
  // The first step is taken now. mouseMoveEvent does the rest until the release.
  frame->move(now - *moveGrab_);
  return true;
}

void PageWidget::SetWindowText(std::u16string_view text) {
  window()->setWindowTitle(QString::fromStdU16String(std::u16string(text)));
}

void PageWidget::ShowMenu(Point at, PageMenu menu, bool selectionMode) {
  emit menuRequested(viewport()->mapToGlobal(QPoint(at.x, at.y)), menu, selectionMode);
}

void PageWidget::OpenSettingsWindow() { emit settingsWindowRequested(); }

void PageWidget::ShowWordCount(const WordCount& count) {
  CWordCountDlg dialog(count, this);
  dialog.exec();
}

std::optional<std::u16string> PageWidget::ChoosePictureFile() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择一张图片，用它所在文件夹的图片做动画"),
                                                    QString(), QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.png)"));
  if (file.isEmpty()) return std::nullopt;
  // Native separators become forward slashes before conversion.
  return QDir::fromNativeSeparators(file).toStdU16String();
}

void PageWidget::ShowPictureWindow(std::u16string_view picture) {
  if (!pictureWindow_) {
    pictureWindow_ = std::make_unique<QLabel>();
    pictureWindow_->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    pictureWindow_->setAlignment(Qt::AlignCenter);
  }
  // While the controller has no size, the page width and a height of 700 are used. The picture is
  // scaled to fit inside, keeping its aspect ratio.
  const QSize size(controller_->width() > 0 ? controller_->width() : PageGeometry::kPageWidth,
                   controller_->height() > 0 ? controller_->height() : 700);
  const QImage image(QString::fromStdU16String(std::u16string(picture)));
  pictureWindow_->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  const QRect screen = window()->screen() ? window()->screen()->availableGeometry() : QRect(0, 0, size.width(), size.height());
  // Centred horizontally at the top of the screen's available area, or at the origin without a
  // screen.
  pictureWindow_->setGeometry(screen.left() + (screen.width() - size.width()) / 2, screen.top(), size.width(), size.height());
  pictureWindow_->show();
  pictureWindow_->raise();
}

// --- Qt events

void PageWidget::paintEvent(QPaintEvent* /*event*/) {
  // painting_ stops a paint started from inside another, such as from a modal loop, and suspension
  // keeps what is on screen during a manual window move.
  if (painting_ || paintSuspended_) return;
  painting_ = true;
  if (surface_.size() != viewport()->size()) AllocateSurface();
  {
    // The inner scope ends the canvas before the surface is copied to the viewport.
    QtCanvas canvas(surface_);
    controller_->Paint(canvas);
  }
  QPainter screen(viewport());
  screen.drawImage(0, 0, surface_);
  painting_ = false;
}

void PageWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Only after the first CreateSurface are resizes passed to the controller.
  if (sized_) CreateSurface();
}

void PageWidget::mousePressEvent(QMouseEvent* event) {
  // Taking focus on any press lets the keys and input method reach the page afterwards.
  setFocus(Qt::MouseFocusReason);
  if (const auto button = ToButton(event->button())) controller_->Click(ToPoint(event->position()), *button);
}

void PageWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Any release ends a pending press. A manual move also resumes painting and repaints what was
  // skipped.
  movePress_.reset();
  if (moveGrab_) {
    moveGrab_.reset();
    SuspendPainting(false);
    viewport()->update();
  }
  if (const auto button = ToButton(event->button())) controller_->Release(ToPoint(event->position()), *button);
}

void PageWidget::mouseMoveEvent(QMouseEvent* event) {
  // During a manual move the frame follows the pointer, and the controller sees no moves.
  if (moveGrab_) {
    window()->move(event->globalPosition().toPoint() - *moveGrab_);
    return;
  }
  if (FollowMovePress(*event)) return;
  controller_->MouseMove(ToPoint(event->position()));
}

void PageWidget::leaveEvent(QEvent* /*event*/) { controller_->MouseLeave(); }

void PageWidget::wheelEvent(QWheelEvent* event) {
  controller_->Wheel(ToPoint(event->position()), event->angleDelta().y());
}

void PageWidget::keyPressEvent(QKeyEvent* event) {
  const KeyInput key = ToKey(*event);
  // Known keys go to Key first. Untaken text typed without Control or Alt goes to Text, and
  // anything still untaken goes to Qt's default handling.
  bool taken = key.key != PageKey::Other && controller_->Key(key);
  if (!taken && !event->text().isEmpty() && !key.control && !key.alt)
    taken = controller_->Text(event->text().toStdU16String());
  if (!taken) QAbstractScrollArea::keyPressEvent(event);
}

void PageWidget::inputMethodEvent(QInputMethodEvent* event) {
  // Committed text is typed first. Then the preedit string, possibly empty, replaces the
  // composition.
  if (!event->commitString().isEmpty()) controller_->Text(event->commitString().toStdU16String());
  editing_->SetComposition(event->preeditString().toStdU16String());
  event->accept();
}

QVariant PageWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      const std::optional<IntRect> caret = controller_->CaretRect();
      // With no caret, an empty rectangle is returned.
      if (!caret) return QRect();
      // The caret is in viewport coordinates while Qt asks in the widget's, so it is mapped from
      // the viewport to this widget.
      return QRect(viewport()->mapTo(this, QPoint(caret->left, caret->top)), QSize(caret->width(), caret->height()));
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

bool PageWidget::event(QEvent* event) {
  // Tab is a character of the text here, typed once, not a step to the next widget.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
      !(static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // Handled here because QWidget::event would otherwise use Tab for a focus change before
    // keyPressEvent sees it.
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void PageWidget::contextMenuEvent(QContextMenuEvent* event) {
  // The right press has gone to the page already (mousePressEvent); a menu key opens the page menu.
  if (event->reason() != QContextMenuEvent::Mouse)
    emit menuRequested(event->globalPos(), PageMenu::Chapter, controller_->selectionMode());
}

}  // namespace zerrin
