/*
 * Paints and drives the library tree widget. Items are QTreeWidgetItems handed to LibraryTree as
 * opaque TreeItem handles through the TreeItems overrides, so the logic inserts, renames and
 * removes rows while the widget draws them and forwards user actions. Expanding, deleting and
 * opening folders call into the logic with filling_ raised, so the itemExpanded and
 * currentItemChanged handlers do not re-enter it while items are rebuilt. Renaming lays a line
 * edit over the row, and its end hands the typed text back to the logic. drawRow paints every row
 * itself over a gradient background: branch lines, expand pictures, and a hover or selection fill.
 */
#include "library/ui/import_tree_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "library/ui/xiaoshuo_dlg.h"
#include "platform/path.h"

namespace zerrin {
namespace {

// Rows reach this far left of their text rectangle: the expand picture sits there.
constexpr int kRowLeft = 19;
// Side of the square expand picture in pixels; drawRow centres it in the row, e.g. (20 - 11) / 2 =
// 4 pixels below a 20-pixel row's top.
constexpr int kPictureSize = 11;
// How far right of the picture's column the row text and the rename box start.
constexpr int kTextOffset = 16;
// Height set on every item through its size hint; with uniform row heights the view can take it
// for all rows.
constexpr int kRowHeight = 20;

// Unpacks a colour kept with red in the lowest byte and blue in bits 16 to 23: 0x0000FF gives pure
// red and 0xFF0000 pure blue.
QColor FromBgr(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The 11 x 11 expand and collapse pictures: a framed box with a minus or a plus.
QPixmap ExpandPicture(bool expanded) {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QColor(0x55, 0x55, 0x55));
  painter.setBrush(QColor(0xFF, 0xFF, 0xF4));
  painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
  painter.setPen(QColor(0x20, 0x20, 0x20));
  // The horizontal bar through the middle of the 11-pixel box makes the minus; the vertical bar at
  // column 5, drawn only when collapsed, turns it into a plus.
  painter.drawLine(2, 5, 8, 5);
  if (!expanded) painter.drawLine(5, 2, 5, 8);
  return picture;
}

// Folder rows get a bold face one pixel larger than chapter rows, 13 against 12 pixels.
QFont TreeFont(bool bold) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(bold ? 13 : 12);
  font.setBold(bold);
  return font;
}

// The rename box: Escape gives up, Enter and leaving the box end the edit.
class RenameEditor final : public QLineEdit {
 public:
  // `done` is called at most once, with true to keep the typed name and false to drop it.
  RenameEditor(QWidget* parent, std::function<void(bool)> done) : QLineEdit(parent), done_(std::move(done)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) return Finish(false);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return Finish(true);
    QLineEdit::keyPressEvent(event);
  }
  // Losing focus accepts the edit, as Enter does.
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    Finish(true);
  }

 private:
  void Finish(bool accept) {
    // std::exchange empties done_ before the call, so a focus-out that follows Enter (FinishRename
    // gives the focus back to the tree) finds it empty and does nothing.
    if (auto done = std::exchange(done_, nullptr)) done(accept);
  }
  std::function<void(bool)> done_;
};

}  // namespace

// The two expand pictures are drawn once here and reused by every drawRow call.
CImportTreeView::CImportTreeView(QWidget* parent)
    : QTreeWidget(parent), expanded_(ExpandPicture(true)), collapsed_(ExpandPicture(false)) {
  setHeaderHidden(true);
  setColumnCount(1);
  setMinimumWidth(0);
  // Each level moves the text right by kRowLeft, the width the picture column needs;
  // DrawBranchLines steps back by indentation() to find the columns of ancestors.
  setIndentation(kRowLeft);
  setUniformRowHeights(true);
  setRootIsDecorated(true);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  // Qt's own editing is off; renames go only through the box that StartRename opens.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Qt does not fill the viewport, so the gradient that paintEvent draws stays visible under the
  // rows.
  viewport()->setAutoFillBackground(false);
  // Right clicks are handled in mousePressEvent instead, which opens ShowMenu.
  setContextMenuPolicy(Qt::NoContextMenu);

  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (!logic_ || filling_) return;
    // While the logic fills the expanded folder, filling_ keeps the items it inserts and any
    // expansions it causes from calling Expanding or SelectionChanged again.
    filling_ = true;
    logic_->Expanding(FromQt(item));
    filling_ = false;
  });
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (logic_ && !filling_ && current) logic_->SelectionChanged(FromQt(current));
  });
}

CImportTreeView::~CImportTreeView() = default;

void CImportTreeView::Attach(FileSystem& files, TreePage& page, TreeHost& host) {
  // Replacing logic_ destroys any earlier LibraryTree; until the first call, every handler that
  // needs the logic returns early.
  logic_ = std::make_unique<LibraryTree>(*this, files, page, host);
}

void CImportTreeView::SetBackgroundColours(QColor top, QColor bottom) {
  backgroundTop_ = top;
  backgroundBottom_ = bottom;
  viewport()->update();
}

// --- Commands

void CImportTreeView::NewChapterInFreshTree() {
  if (!logic_) return;
  QTreeWidgetItem* selected = currentItem();
  ExpandTargetFolder(selected);
  ShowNewItem(logic_->NewChapterInFreshTree(FromQt(selected)));
}

void CImportTreeView::ExpandTargetFolder(QTreeWidgetItem* selected) {
  if (!selected) return;
  // A chapter row (not the root, with chapter text) stands for its parent folder; a folder row or
  // the root is the target itself.
  QTreeWidgetItem* folder =
      selected->parent() && IsChapterItemText(selected->text(0).toStdU16String()) ? selected->parent() : selected;
  // Expanding reads the folder from disk: done after the new item was added, it would drop the
  // item, which has no file yet.
  folder->setExpanded(true);
}

void CImportTreeView::ShowNewItem(TreeItem made) {
  if (!made) return;
  // Selecting first runs SelectionChanged on the new item; the rename box then opens over it so it
  // is named at once.
  setCurrentItem(ToQt(made));
  StartRename(ToQt(made));
}

void CImportTreeView::OnTreeCommand(int command) {
  if (!logic_) return;
  QTreeWidgetItem* selected = currentItem();
  switch (command) {
    case kNewChapter:
    case kNewFolder:
      ExpandTargetFolder(selected);
      // New chapter and new folder take the same path and differ only in which logic call makes
      // the item.
      ShowNewItem(command == kNewChapter ? logic_->NewChapter(FromQt(selected)) : logic_->NewFolder(FromQt(selected)));
      return;
    case kRename:
      StartRename(selected);
      return;
    case kDelete:
      if (!selected) return;
      // Delete removes items through Remove; filling_ keeps the current-item changes this causes
      // from reaching SelectionChanged.
      filling_ = true;
      logic_->Delete(FromQt(selected));
      filling_ = false;
      viewport()->update();
      return;
    case kImport:
      // The dialog is not modal: show and raise bring it forward and return at once.
      importDialog().show();
      importDialog().raise();
      return;
    default:
      // Publish, export, search and any other number go out through treeCommand to whatever is
      // connected to it.
      emit treeCommand(command);
  }
}

XiaoshuoDlg& CImportTreeView::importDialog() {
  // The QPointer turns null if the dialog is destroyed, so the next call makes a new one, parented
  // to this view.
  if (!importDialog_) importDialog_ = new XiaoshuoDlg(*this);
  return *importDialog_;
}

bool CImportTreeView::OpenFolder(std::u16string_view folder, bool recent) {
  if (!logic_) return false;
  // An open rename is dropped, not applied, because the items are about to be replaced.
  if (editor_) FinishRename(false);
  filling_ = true;
  const bool opened = recent ? logic_->OpenRecent(folder) : logic_->OpenFolder(folder);
  filling_ = false;
  // The root item, the opened folder, is shown expanded.
  if (opened && topLevelItemCount() > 0) topLevelItem(0)->setExpanded(true);
  return opened;
}

bool CImportTreeView::SelectNextChapter() {
  if (!logic_) return false;
  // NextChapter gets the current item, which may be null; a null result leaves the selection as it
  // is.
  QTreeWidgetItem* next = ToQt(logic_->NextChapter(FromQt(currentItem())));
  if (!next) return false;
  setCurrentItem(next);
  return true;
}

void CImportTreeView::StartRename(QTreeWidgetItem* item) {
  // Only non-root items are renamed, one at a time: a call while a box is open is ignored.
  if (!logic_ || !item || !item->parent() || editor_) return;
  renaming_ = item;
  // renameEdit_ keeps what StartRenameText made of the item's text; the box shows its `shown`
  // part, and FinishRename hands all of it back to Rename with the typed text.
  renameEdit_ = StartRenameText(item->text(0).toStdU16String());
  scrollToItem(item);
  editor_ = new RenameEditor(viewport(), [this](bool accept) { FinishRename(accept); });
  editor_->setText(QString::fromStdU16String(renameEdit_.shown));
  editor_->setMaxLength(static_cast<int>(kMaxItemText));
  const QRect at = visualItemRect(item);
  // The box starts at the text column and is at least 160 pixels wide even when the row is
  // narrower.
  editor_->setGeometry(at.left() + kTextOffset, at.top(), std::max(at.width() - kTextOffset, 160), at.height());
  editor_->selectAll();
  editor_->show();
  editor_->setFocus();
}

void CImportTreeView::FinishRename(bool accept) {
  // Both pointers are cleared first, so a second call, e.g. from the box's focus-out, returns at
  // once.
  QLineEdit* editor = std::exchange(editor_, nullptr);
  QTreeWidgetItem* item = std::exchange(renaming_, nullptr);
  if (!editor) return;
  const std::u16string typed = editor->text().toStdU16String();
  editor->hide();
  // The box is deleted later, not now, because this can run inside the box's own key or focus
  // handler.
  editor->deleteLater();
  // A null item, as after RemoveAll cleared renaming_, skips Rename.
  if (accept && item && logic_) logic_->Rename(FromQt(item), renameEdit_, typed);
  viewport()->update();
  // Focus goes back to the tree, so keyboard moves go on from the renamed row.
  setFocus();
}

void CImportTreeView::ShowMenu(QPoint globalPos) {
  QMenu menu(this);
  const auto add = [&](int command, const char16_t* text) {
    // Each action carries its TreeCommand number as data, and the chosen one is sent through
    // OnTreeCommand.
    menu.addAction(QString::fromUtf16(text))->setData(command);
  };
  add(kNewChapter, u"新建文章");
  add(kNewFolder, u"新建目录");
  menu.addSeparator();
  add(kRename, u"更改名称");
  add(kDelete, u"删除");
  menu.addSeparator();
  add(kPublish, u"发布");
  add(kExportEpub, u"导出EPUB");
  menu.addSeparator();
  add(kSearch, u"知识挖掘");
  menu.addSeparator();
  add(kImport, u"导入小说");
  // exec blocks until the menu closes; null means it was dismissed without a choice.
  if (QAction* chosen = menu.exec(globalPos)) OnTreeCommand(chosen->data().toInt());
}

// --- Events

void CImportTreeView::mousePressEvent(QMouseEvent* event) {
  // A right click only opens the menu and is not passed on, so it does not change the current
  // item.
  if (event->button() == Qt::RightButton) {
    ShowMenu(event->globalPosition().toPoint());
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

void CImportTreeView::mouseMoveEvent(QMouseEvent* event) {
  QTreeWidgetItem* hot = itemAt(event->position().toPoint());
  // Only a change of the hovered item repaints; moves within one row do not.
  if (hot != hot_) {
    hot_ = hot;
    viewport()->update();
  }
  QTreeWidget::mouseMoveEvent(event);
}

void CImportTreeView::leaveEvent(QEvent* event) {
  if (hot_) {
    hot_ = nullptr;
    viewport()->update();
  }
  QTreeWidget::leaveEvent(event);
}

void CImportTreeView::wheelEvent(QWheelEvent* event) {
  // The gradient is laid over the viewport, not over the rows, so it is redrawn after scrolling.
  QTreeWidget::wheelEvent(event);
  viewport()->update();
}

void CImportTreeView::paintEvent(QPaintEvent* event) {
  {
    // The painter lives in its own block so it ends before the base class paints the rows on the
    // same viewport.
    QPainter painter(viewport());
    QLinearGradient gradient(0, 0, 0, viewport()->height());
    gradient.setColorAt(0, backgroundTop_);
    gradient.setColorAt(1, backgroundBottom_);
    painter.fillRect(viewport()->rect(), gradient);
  }
  QTreeWidget::paintEvent(event);
}

void CImportTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QTreeWidgetItem* item = itemFromIndex(index);
  if (!item) return;
  // The root and every row whose text is not chapter text are drawn as folders: bold, and with the
  // lighter hover colour.
  const bool folder = !item->parent() || !IsChapterItemText(item->text(0).toStdU16String());
  const QRect text = visualRect(index);
  // The row reaches kRowLeft left of the text, where the picture sits, and runs to the viewport's
  // right edge, so the fill covers the whole visible width.
  const QRect row(text.left() - kRowLeft, option.rect.top(), viewport()->width() - (text.left() - kRowLeft),
                  option.rect.height());
  painter->save();
  // The hover fill comes first; the selection gradient covers it when the hovered row is also the
  // current one.
  if (item == hot_) painter->fillRect(row, FromBgr(folder ? 0xAAAAAA : 0x666666));
  if (item == currentItem()) {
    QLinearGradient gradient(0, row.top(), 0, row.bottom());
    gradient.setColorAt(0, FromBgr(0x90EE07));
    gradient.setColorAt(1, FromBgr(0x08F0EE));
    painter->fillRect(row, gradient);
  }
  DrawBranchLines(*painter, *item, row);
  // Items without children, chapters or empty folders, get no picture.
  if (item->childCount() > 0) {
    const QPixmap& picture = item->isExpanded() ? expanded_ : collapsed_;
    painter->drawPixmap(row.left() + 3, row.top() + (row.height() - kPictureSize) / 2, picture);
  }
  painter->setFont(TreeFont(folder));
  painter->setPen(Qt::black);
  // The text starts after the picture, 3 + kTextOffset = 19 pixels right of the row's left edge.
  const QRect textRect(row.left() + 3 + kTextOffset, row.top(), row.width() - kTextOffset - 3, row.height());
  // A name's bytes that are not UTF-8 are kept in the item's text (paths are built from it) and
  // drawn as U+FFFD.
  painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    QString::fromStdU16String(ReadableName(item->text(0).toStdU16String())));
  painter->restore();
}

namespace {

bool HasSiblingBelow(const QTreeWidget& tree, const QTreeWidgetItem& item) {
  const QTreeWidgetItem* parent = item.parent();
  // True when another item follows this one under the same parent, or among the top-level items
  // for a top-level item; the const_cast is there only because the index lookups take non-const
  // pointers.
  if (!parent) return tree.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(&item)) + 1 < tree.topLevelItemCount();
  return parent->indexOfChild(const_cast<QTreeWidgetItem*>(&item)) + 1 < parent->childCount();
}

}  // namespace

void CImportTreeView::DrawBranchLines(QPainter& painter, const QTreeWidgetItem& item, const QRect& row) const {
  // Dotted lines join every item to its parent's column, through the rows between siblings.
  painter.save();
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
  // x is the centre column of this row's picture, and middle is the row's vertical centre.
  const int x = row.left() + 3 + kPictureSize / 2, middle = row.top() + row.height() / 2;
  const bool below = HasSiblingBelow(*this, item);
  // Every child, and every top-level item but the first, has a line coming in from above.
  const bool above = item.parent() || indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(&item)) > 0;
  // The vertical line runs from the top (the middle for the first top-level item) to the bottom
  // (the middle for a last sibling), which draws the corner at a last child.
  painter.drawLine(x, above ? row.top() : middle, x, below ? row.bottom() : middle);
  // The horizontal stub ends 4 pixels short of the text.
  painter.drawLine(x, middle, x + kTextOffset - 4, middle);
  // Each ancestor's column lies one indentation further left; its line crosses this row only while
  // that ancestor has a sibling below, so the lines of finished subtrees stop.
  int column = x - indentation();
  for (const QTreeWidgetItem* up = item.parent(); up; up = up->parent(), column -= indentation())
    if (HasSiblingBelow(*this, *up)) painter.drawLine(column, row.top(), column, row.bottom());
  painter.restore();
}

// --- TreeItems

TreeItem CImportTreeView::Root() const { return FromQt(topLevelItemCount() ? topLevelItem(0) : nullptr); }

// Parent, ChildCount, Child, Text and SetText dereference the handle, so they need a non-null
// item; Root is the one that gives null, for an empty tree.
TreeItem CImportTreeView::Parent(TreeItem item) const { return FromQt(ToQt(item)->parent()); }

int CImportTreeView::ChildCount(TreeItem item) const { return ToQt(item)->childCount(); }

TreeItem CImportTreeView::Child(TreeItem item, int index) const { return FromQt(ToQt(item)->child(index)); }

std::u16string CImportTreeView::Text(TreeItem item) const { return ToQt(item)->text(0).toStdU16String(); }

void CImportTreeView::SetText(TreeItem item, std::u16string_view text) {
  ToQt(item)->setText(0, QString::fromStdU16String(std::u16string(text)));
}

TreeItem CImportTreeView::Insert(TreeItem parent, int index, std::u16string_view text) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdU16String(std::u16string(text))});
  // A width of -1 leaves the width to the view; only the height is fixed.
  item->setSizeHint(0, QSize(-1, kRowHeight));
  // A null parent adds a top-level item whatever the index; under a parent, a negative or
  // too-large index appends.
  if (!parent) {
    addTopLevelItem(item);
  } else if (index < 0 || index >= ToQt(parent)->childCount()) {
    ToQt(parent)->addChild(item);
  } else {
    ToQt(parent)->insertChild(index, item);
  }
  return FromQt(item);
}

void CImportTreeView::Remove(TreeItem item) {
  QTreeWidgetItem* gone = ToQt(item);
  // The item under the mouse or in renaming may be this one or below it.
  hot_ = nullptr;
  // Any open rename is cancelled, not only one on this item.
  if (renaming_) FinishRename(false);
  delete gone;  // the tree widget owns its items; deleting one takes it out
}

void CImportTreeView::RemoveAll() {
  hot_ = nullptr;
  // With renaming_ cleared, a rename box still open ends later without calling Rename.
  renaming_ = nullptr;
  clear();
}

}  // namespace zerrin
