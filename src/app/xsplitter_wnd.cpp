#include "app/xsplitter_wnd.h"

#include <QMouseEvent>
#include <QPainter>

#include "library/ui/import_tree_view.h"
#include "app/import_view.h"

namespace zerrin {
namespace {

// The bar between the panes: a click without a drag works the collapse button, a right click
// swaps its direction. The arrow drawn on it points the way the next click moves the bar.
class CollapseHandle final : public QSplitterHandle {
 public:
  CollapseHandle(CXSplitterWnd& splitter) : QSplitterHandle(Qt::Horizontal, &splitter), splitter_(splitter) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressedAt_ = event->position().toPoint();
    dragged_ = false;
    QSplitterHandle::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if ((event->position().toPoint() - pressedAt_).manhattanLength() > 2) dragged_ = true;
    QSplitterHandle::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QSplitterHandle::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
      splitter_.SwapCollapseDirection();
      update();
    } else if (event->button() == Qt::LeftButton && !dragged_) {
      splitter_.ToggleCollapse();
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (splitter_.collapse().direction() == 0 || width() < 3) return;
    const bool pointsLeft = (splitter_.collapse().direction() == 1) != splitter_.collapse().collapsed();
    const int mid = height() / 2;
    QPolygon arrow;
    if (pointsLeft) arrow << QPoint(width() - 1, mid - 6) << QPoint(0, mid) << QPoint(width() - 1, mid + 6);
    else arrow << QPoint(0, mid - 6) << QPoint(width() - 1, mid) << QPoint(0, mid + 6);
    painter.setBrush(palette().color(QPalette::Dark));
    painter.drawPolygon(arrow);
  }

 private:
  CXSplitterWnd& splitter_;
  QPoint pressedAt_;
  bool dragged_ = false;
};

}  // namespace

CXSplitterWnd::CXSplitterWnd(CImportView* view, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), tree_(new CImportTreeView(this)), view_(view) {
  addWidget(tree_);
  addWidget(view_);
  // One pixel between the panes; the tree keeps its width when the window changes size.
  setHandleWidth(1);
  setChildrenCollapsible(true);
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  SetTreeWidth(0);
}

void CXSplitterWnd::SetTreeWidth(int treeWidth) {
  const int total = orientation() == Qt::Horizontal ? width() : height();
  setSizes({treeWidth, qMax(total - treeWidth - handleWidth(), 1)});
}

QSplitterHandle* CXSplitterWnd::createHandle() { return new CollapseHandle(*this); }

void CXSplitterWnd::ToggleCollapse() {
  const QList<int> now = sizes();
  if (now.size() != 2) return;
  const int total = now[0] + now[1];
  const int first = collapse_.Toggle(now[0], 0, total);
  setSizes({first, std::max(total - first, 0)});
}

void CXSplitterWnd::SwapCollapseDirection() { collapse_.SwapDirection(); }

}  // namespace zerrin
