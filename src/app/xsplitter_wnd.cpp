#include "app/xsplitter_wnd.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

#include "library/ui/import_tree_view.h"
#include "app/import_view.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// The bar between the panes, wide enough for its collapse button. A press on the button does
// not start a drag and its release works the button; elsewhere the bar drags. A right click
// swaps the button's direction.
class CollapseHandle final : public QSplitterHandle {
 public:
  CollapseHandle(CXSplitterWnd& splitter) : QSplitterHandle(Qt::Horizontal, &splitter), splitter_(splitter) {
    setMouseTracking(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    onButton_ = event->button() == Qt::LeftButton && OnButton(event->position().toPoint());
    if (!onButton_) QSplitterHandle::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(OnButton(event->position().toPoint()) ? Qt::ArrowCursor : Qt::SplitHCursor);
    if (!onButton_) QSplitterHandle::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) {
      splitter_.SwapCollapseDirection();
      update();
      return;
    }
    const bool click = onButton_ && OnButton(event->position().toPoint());
    onButton_ = false;
    if (click) {
      splitter_.ToggleCollapse();
      return;
    }
    QSplitterHandle::mouseReleaseEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    if (splitter_.collapse().direction() == 0) return;
    QPainter painter(this);
    // A raised bar: shadow at the top and left, highlight at the bottom and right.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    const QRect button = ButtonRect();
    const QImage& picture = splitter_.ButtonPicture();
    if (!picture.isNull()) {
      painter.drawImage(button.topLeft(), picture, QRect(QPoint(0, 0), button.size()));
    } else {
      painter.fillRect(button, palette().color(QPalette::Mid));
    }
  }

 private:
  // The button in the bar's own coordinates.
  QRect ButtonRect() const {
    const FrameRect r = splitter_.ButtonRect();
    return QRect(r.left - x(), r.top - y(), r.width(), r.height());
  }
  bool OnButton(QPoint at) const { return splitter_.collapse().direction() != 0 && ButtonRect().contains(at); }

  CXSplitterWnd& splitter_;
  bool onButton_ = false;
};

}  // namespace

CXSplitterWnd::CXSplitterWnd(CImportView* view, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), tree_(new CImportTreeView(this)), view_(view) {
  addWidget(tree_);
  addWidget(view_);
  // The bar holds the collapse button (8 pixels wide, 2 pixels in); the tree keeps its width
  // when the window changes size.
  setHandleWidth(kBarWidth);
  setChildrenCollapsible(true);
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  SetTreeWidth(0);
  // A width the reader drags the tree to is the one it opens at next time.
  connect(this, &QSplitter::splitterMoved, this, [this] {
    if (const int width = treeWidth(); width > 0 && !collapse_.collapsed()) openWidth_ = width;
  });
  const std::u16string res = JoinPath(view->environment().programFolder, u"control/IMG/Res");
  for (int i = 0; i < 4; ++i)
    pictures_[i] = QImage(QString::fromStdU16String(JoinPath(res, Format(u"%d.png", kPictureNumbers[i]))));
}

void CXSplitterWnd::SetTreeWidth(int treeWidth) {
  const int total = orientation() == Qt::Horizontal ? width() : height();
  setSizes({treeWidth, qMax(total - treeWidth - handleWidth(), 1)});
  if (treeWidth > 0) openWidth_ = treeWidth;
}

void CXSplitterWnd::OpenTree() {
  if (treeWidth() != 0) return;
  SetTreeWidth(openWidth_);
  emit treeOpened();
}

int CXSplitterWnd::treeWidth() const {
  const QList<int> now = sizes();
  return now.isEmpty() ? 0 : now[0];
}

QSplitterHandle* CXSplitterWnd::createHandle() { return new CollapseHandle(*this); }

FrameRect CXSplitterWnd::ButtonRect() const { return collapse_.ButtonRect(treeWidth(), width(), height()); }

bool CXSplitterWnd::ButtonOpens() const {
  // A tree that is closed (zero wide) opens whatever the direction says.
  return treeWidth() == 0 || (collapse_.direction() == 1) == collapse_.collapsed();
}

const QImage& CXSplitterWnd::ButtonPicture() const {
  // The arrow points the way the next click moves the bar: 244 left, 246 right.
  return pictures_[ButtonOpens() ? 1 : 0];
}

void CXSplitterWnd::ToggleCollapse() {
  const QList<int> now = sizes();
  if (now.size() != 2) return;
  const int total = now[0] + now[1];
  if (now[0] == 0 && !collapse_.collapsed()) {
    // Nothing to collapse: the button opens the tree at its remembered width.
    setSizes({openWidth_, std::max(total - openWidth_, 0)});
    emit treeOpened();
  } else {
    const int first = collapse_.Toggle(now[0], 0, total);
    setSizes({first, std::max(total - first, 0)});
  }
  if (QSplitterHandle* bar = handle(1)) bar->update();
}

void CXSplitterWnd::SwapCollapseDirection() { collapse_.SwapDirection(); }

}  // namespace zerrin
