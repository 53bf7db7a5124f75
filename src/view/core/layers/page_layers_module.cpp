/*
 * Holds the page's extra layers around the layer list: the chapter entry, further text layers
 * owned as Chapters, pendant panels under one shared root, a dropped background picture, and a
 * scroll mount. The chapter's and the background's entries are marked by the addresses of
 * `chapterEntry_` and `backgroundEntry_` rather than by chunks. Commands change the selected
 * entry's object and then call Rebuild, which redraws the list and relinks the pendants into list
 * order. Compose only reads this state into the reading screen. The caret moves between layers
 * through the controller's SetCaretLayer.
 */
#include "view/core/layers/page_layers_module.h"

#include <algorithm>
#include <random>

#include "document/chunk_ops.h"
#include "platform/path.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_edits.h"
#include "view/core/layout/click_placement.h"
#include "view/core/layout/page_layout.h"
#include "view/core/paint/picture_book.h"
#include "view/core/export/picture_export_module.h"

namespace zerrin {
namespace {

constexpr int kListWidth = 110;
constexpr int kListRightGap = 20;
constexpr int kRollerWidth = 36;
constexpr int kArrowStep = 10;

// to_string yields only ASCII digits and '-', so widening each char gives the same text in UTF-16.
std::u16string Number(int n) {
  std::u16string out;
  const std::string digits = std::to_string(n);
  out.assign(digits.begin(), digits.end());
  return out;
}

// Children of `root` put in `order` (panels without children of their own).
void Relink(chunk& root, const std::vector<chunk*>& order) {
  // Rewrites every sibling link, so the panels end up in exactly `order`; their up/down links are
  // cleared.
  root.first = order.empty() ? nullptr : order.front();
  for (std::size_t i = 0; i < order.size(); ++i) {
    chunk* c = order[i];
    c->parent = &root;
    c->prev = i > 0 ? order[i - 1] : nullptr;
    c->next = i + 1 < order.size() ? order[i + 1] : nullptr;
    c->up = c->down = nullptr;
  }
}

// Horizontal fields are narrowed to 16 bits, vertical ones are not; `right` and `bottom` are kept
// as x + width and y + height.
void SetPanelRect(chunk& panel, int x, int y, int width, int height) {
  panel.x = static_cast<std::int16_t>(x);
  panel.y = y;
  panel.width = static_cast<std::int16_t>(width);
  panel.height = height;
  panel.right = static_cast<std::int16_t>(x + width);
  panel.bottom = y + height;
}

void SetTextSize(chunk& node, int size) {
  node.size = size;
  // Recurses through all descendants and their characters, so the whole tree gets one size.
  for (chunk* c = node.first; c; c = NextChild(*c)) SetTextSize(*c, size);
  if (HoldsCharacters(node))
    for (charItem* ch = node.firstChar; ch; ch = ch->next) ch->size = size;
}

}  // namespace

PageLayersModule::PageLayersModule(PageController& page, LayerServices services)
    : page_(page), services_(std::move(services)) {
  // An injected generator is kept as given; only a missing one is replaced by a randomly seeded
  // Mersenne twister.
  if (!services_.random) {
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    services_.random = [generator](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*generator); };
  }
  // The list starts with the chapter's entry at position 0.
  list_.Add(kTextLayer, &chapterEntry_);
}

PageLayersModule::~PageLayersModule() = default;

// Never calls the generator for n <= 1. Any result it gives is clamped into 0 .. n - 1.
int PageLayersModule::Random(int n) { return n <= 1 ? 0 : std::clamp(services_.random(n), 0, n - 1); }

chunk* PageLayersModule::ChapterRoot() const { return page_.chapter().root.get(); }

chunk* PageLayersModule::ObjectOf(const LayerEntry& entry) const {
  if (IsChapterEntry(entry)) return ChapterRoot();
  // The background has no chunk; callers treat null as "nothing to move or hide".
  if (entry.object == &backgroundEntry_) return nullptr;
  return static_cast<chunk*>(entry.object);
}

Chapter* PageLayersModule::TextLayerOf(const void* root) const {
  for (const std::unique_ptr<Chapter>& layer : textLayers_)
    if (layer->root.get() == root) return layer.get();
  return nullptr;
}

void PageLayersModule::GiveCaret(Chapter& layer) {
  // Keeps an existing caret place. Only a layer without a current block gets its first block and
  // that block's first character.
  if (!layer.currentBlock) {
    layer.currentBlock = FindFirstBlock(layer.root.get());
    layer.currentChar = layer.currentBlock ? layer.currentBlock->firstChar : nullptr;
  }
  page_.SetCaretLayer(&layer);
}

void PageLayersModule::TakeCaretFrom(const void* root) {
  const Chapter* holder = page_.caretLayer();
  if (holder && holder->root.get() == root) page_.SetCaretLayer(nullptr);
}

Chapter* PageLayersModule::TextLayerAt(Point at) const {
  const std::vector<LayerEntry>& entries = list_.entries();
  // Walks backwards because later entries are drawn on top. For a root spanning x 100..300 and y
  // 50..200, clicks in x 95..305 and y 35..205 hit the frame.
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (e->kind != kTextLayer || e->hidden || IsChapterEntry(*e)) continue;
    chunk& root = *static_cast<chunk*>(e->object);
    const bool onFrame = at.x >= root.x - 5 && at.x <= root.right + 5 && at.y >= root.y - 15 && at.y <= root.bottom + 5;
    if (onFrame || LineAt(root, at, page_.geometry(), 5).line) return TextLayerOf(&root);
  }
  return nullptr;
}

std::vector<const chunk*> PageLayersModule::Pendants() const {
  std::vector<const chunk*> out;
  for (const LayerEntry& e : list_.entries())
    if (e.kind == kPendantLayer) out.push_back(static_cast<const chunk*>(e.object));
  return out;
}

std::vector<const chunk*> PageLayersModule::TextLayers() const {
  std::vector<const chunk*> out;
  for (const LayerEntry& e : list_.entries())
    if (e.kind == kTextLayer && !IsChapterEntry(e)) out.push_back(static_cast<const chunk*>(e.object));
  return out;
}

void PageLayersModule::Rebuild() {
  // Right-aligns the list: on an 800-wide page x = 800 - 110 - 20 = 670. A page narrower than 130
  // puts it at 0.
  const int x = std::max(0, page_.width() - kListWidth - kListRightGap);
  listTree_ = list_.Build(x, page_.topBarBottom() + 10, kListWidth, page_.geometry());
  // Pendants are drawn in the order of their entries.
  if (!pendants_.empty()) {
    std::vector<chunk*> order;
    for (const LayerEntry& e : list_.entries())
      if (e.kind == kPendantLayer) order.push_back(static_cast<chunk*>(e.object));
    // The pendants all hang under the single root `pendants_.front()`, so relinking it to list
    // order sets their drawing order.
    Relink(*pendants_.front(), order);
  }
}

// --- Input

bool PageLayersModule::OnClick(Point at, MouseButton button) {
  if (button == MouseButton::Right) {
    // A right click only records where new pendants and text layers start; other modules still get
    // it.
    origin_ = at;
    return false;
  }
  if (button != MouseButton::Left || page_.shownScreen() != ScreenId::ChapterPage) return false;
  // The list takes clicks only when it has more than one entry, which matches when Compose shows
  // it.
  chunk* row = listTree_ && list_.size() > 1 ? ListEntryAt(*listTree_, at) : nullptr;
  if (!row) {
    // A press on a text layer gives it the caret; the editor then places the caret in it.
    if (Chapter* layer = TextLayerAt(at)) {
      list_.Select(list_.Find(layer->root.get()));
      currentText_ = layer->root.get();
      GiveCaret(*layer);
      Rebuild();
    }
    return false;
  }
  list_.Select(row->index);
  const LayerEntry& e = list_.at(row->index);
  // Selecting the chapter's entry makes the chapter the model for new text layers again.
  if (e.kind == kTextLayer) currentText_ = IsChapterEntry(e) ? nullptr : static_cast<chunk*>(e.object);
  Rebuild();
  return true;
}

bool PageLayersModule::OnKey(const KeyInput& key) {
  if (page_.shownScreen() != ScreenId::ChapterPage || list_.selected() < 0) return false;
  // The tree that holds the caret keeps its arrows for the caret.
  if (ObjectOf(list_.at(list_.selected())) == page_.caretText().root.get()) return false;
  switch (key.key) {
    case PageKey::Left: MoveObject(-kArrowStep, 0); return true;
    case PageKey::Right: MoveObject(kArrowStep, 0); return true;
    case PageKey::Up: MoveObject(0, -kArrowStep); return true;
    case PageKey::Down: MoveObject(0, kArrowStep); return true;
    default: return false;
  }
}

void PageLayersModule::OnChapterLoaded() {
  // Another chapter is shown, so the chapter's entry stands for it as it is.
  const int at = list_.Find(&chapterEntry_);
  if (at >= 0) list_.SetHidden(at, false);
  if (listTree_) Rebuild();
}

void PageLayersModule::OnPageResized(int /*width*/, int /*height*/) {
  if (listTree_) Rebuild();
  if (mount_) PlaceMount();
  // A zero-width area is widened to the whole page so the background stays visible after a resize.
  if (dropped_ && droppedArea_.width() == 0) droppedArea_ = IntRect{0, 0, page_.width(), page_.height()};
}

void PageLayersModule::Compose(ReadingScreen& screen) const {
  if (dropped_) {
    const int at = list_.Find(&backgroundEntry_);
    // The background is drawn unless its entry is hidden; a picture whose entry is missing is
    // still drawn.
    if (at < 0 || !list_.entries()[static_cast<std::size_t>(at)].hidden) {
      screen.backdrop.picture = dropped_.get();
      screen.backdrop.pictureArea = droppedArea_;
    }
  }
  if (mount_) screen.backgroundPanel = mount_.get();
  // The pendant root is handed over only while at least one panel hangs under it.
  if (!pendants_.empty() && pendants_.front()->first) screen.pendant = ScreenTree{pendants_.front().get(), {}};
  // The backdrop, mount and pendants show on every screen. Text layers and the list show only on
  // the chapter page.
  if (page_.shownScreen() != ScreenId::ChapterPage) return;
  const TreeStyle style = page_.chapterScreen().style();
  for (const LayerEntry& e : list_.entries()) {
    if (e.kind != kTextLayer || IsChapterEntry(e)) continue;
    screen.textLayers.push_back(ScreenTree{static_cast<const chunk*>(e.object), style});
  }
  if (listTree_ && list_.size() > 1) screen.layerListText = ScreenTree{listTree_.get(), {}};
}

// --- Commands

bool PageLayersModule::OnCommand(int id) {
  for (int layer : command::kLayerCommands) {
    if (id == layer) {
      Command(id);
      return true;
    }
  }
  return false;
}

void PageLayersModule::Command(int id) {
  using namespace command;
  switch (id) {
    // Picture commands are forwarded and return before Rebuild, since they leave the layers
    // unchanged.
    case kExportPage: case kExportPageToo: case kExportAnimation: case kExportAnimationToo: case kFolderAnimation:
      if (services_.exporter) services_.exporter->OnCommand(id);
      return;
    case kShowLayer: ShowSelected(true); break;
    case kHideLayer: ShowSelected(false); break;
    case kDeleteLayer: DeleteSelected(); break;
    case kClearLayer: ClearSelected(); break;
    case kLayerBackward: MoveSelected(-1); break;
    case kLayerForward: MoveSelected(1); break;
    case kAddPendant: AddPendant(); break;
    case kChangeScrollMount: ChangeScrollMount(); break;
    case kEnlargePendant: ResizePendant(0.2); break;
    case kShrinkPendant: ResizePendant(-0.2); break;
    case kNaturalSize: NaturalSize(); break;
    case kNewTextLayer: NewTextLayer(false); break;
    case kNewVerticalTextLayer: NewTextLayer(true); break;
    case kNudgeUp: MoveObject(0, -1); break;
    case kNudgeDown: MoveObject(0, 1); break;
    case kNudgeLeft: MoveObject(-1, 0); break;
    case kNudgeRight: MoveObject(1, 0); break;
    default: return;
  }
  // Every layer command, whether or not it changed anything, redraws the list; unknown ids return
  // above without redrawing.
  Rebuild();
}

void PageLayersModule::ShowSelected(bool shown) {
  const int at = list_.selected();
  if (at < 0) return;
  LayerEntry& e = list_.at(at);
  e.hidden = !shown;
  // The entry flag is what Compose reads for the background, which has no chunk. Other layers also
  // carry the flag on their chunk.
  if (chunk* object = ObjectOf(e)) object->hidden = shown ? 0 : 1;
  // A hidden layer cannot keep the caret, so the chapter takes it back.
  if (!shown) TakeCaretFrom(e.object);
}

void PageLayersModule::ClearTextLayer(chunk& root) {
  while (root.first) DeleteNode(root.first);
  AddEmptyParagraph(root);
  MoveTree(root, root.x, root.y, page_.geometry());
}

void PageLayersModule::ClearSelected() {
  const int at = list_.selected();
  if (at < 0 || list_.at(at).kind != kTextLayer) return;
  const LayerEntry& e = list_.at(at);
  chunk* root = ObjectOf(e);
  if (!root) return;
  if (IsChapterEntry(e)) {
    Chapter& chapter = page_.chapter();
    // When an undo service exists and cannot record the step, the chapter is left untouched.
    if (services_.editing && !services_.editing->RecordUndoStep()) return;
    ClearSelection(*root);
    ClearTextLayer(*root);
    chapter.currentBlock = FindFirstBlock(root);
    chapter.currentChar = chapter.currentBlock ? chapter.currentBlock->firstChar : nullptr;
    chapter.modified = true;
    // A null caret layer hands the caret to the chapter, now placed at its first block.
    page_.SetCaretLayer(nullptr);
    return;
  }
  ClearTextLayer(*root);
  if (Chapter* layer = TextLayerOf(root)) {
    // Clearing `currentBlock` makes GiveCaret place the caret on the new empty paragraph.
    layer->currentBlock = nullptr;
    GiveCaret(*layer);
  }
}

void PageLayersModule::DeleteSelected() {
  const int at = list_.selected();
  if (at < 0) return;
  // Copied, since Remove erases the entry that a reference would point to.
  const LayerEntry e = list_.at(at);
  switch (e.kind) {
    case kTextLayer:
      // The chapter is emptied, never taken off the page.
      if (IsChapterEntry(e)) {
        ClearSelected();
        return;
      }
      list_.Remove(at);
      if (currentText_ == e.object) currentText_ = nullptr;
      TakeCaretFrom(e.object);
      // The entry is removed and the caret taken back before the Chapter that owns the root is
      // destroyed.
      std::erase_if(textLayers_, [&](const std::unique_ptr<Chapter>& layer) { return layer->root.get() == e.object; });
      return;
    case kPendantLayer: {
      list_.Remove(at);
      auto* panel = static_cast<chunk*>(e.object);
      // The size record is keyed by the panel's address, so it goes before DeleteNode frees the
      // panel.
      pendantSizes_.erase(panel);
      DeleteNode(panel);
      return;
    }
    case kBackgroundLayer: ForgetDroppedBackground(); return;
    case kBannerLayer:
      // Banners are only hidden, so their entry stays in the list.
      list_.at(at).hidden = true;
      if (chunk* banner = ObjectOf(e)) banner->hidden = 1;
      return;
    default: return;
  }
}

void PageLayersModule::MoveSelected(int steps) {
  const int at = list_.selected();
  const int other = at + steps;
  // Swaps with a neighbour regardless of kind: selected 2 with steps -1 swaps entries 2 and 1,
  // bypassing Add's placement by kind.
  if (at < 0 || other < 0 || other >= list_.size()) return;
  list_.Exchange(at, other);
}

void PageLayersModule::MoveObject(int dx, int dy) {
  const int at = list_.selected();
  if (at < 0) return;
  const LayerEntry& e = list_.at(at);
  if (e.kind == kBackgroundLayer) {
    // The background moves by shifting its picture area; the list and chunks are untouched.
    droppedArea_ = IntRect{droppedArea_.left + dx, droppedArea_.top + dy, droppedArea_.right + dx, droppedArea_.bottom + dy};
    return;
  }
  chunk* object = ObjectOf(e);
  if (!object) return;
  if (e.kind == kTextLayer) {
    // Text layers go through MoveTree to be laid out again; pendant and banner panels only get a
    // new rectangle.
    MoveTree(*object, object->x + dx, object->y + dy, page_.geometry());
  } else {
    SetPanelRect(*object, object->x + dx, object->y + dy, object->width, object->height);
  }
}

void PageLayersModule::ResizePendant(double change) {
  const int at = list_.selected();
  if (at < 0 || list_.at(at).kind != kPendantLayer) return;
  auto* panel = static_cast<chunk*>(list_.at(at).object);
  PendantSize& size = pendantSizes_[panel];
  // Shrinking stops before the pendant falls below 0.3 of its natural size.
  if (size.factor + change < 0.3 - 1e-9) return;
  size.factor += change;
  // Sizes are rounded to nearest: a 100 x 60 pendant at 0.8 becomes 80 x 48.
  SetPanelRect(*panel, panel->x, panel->y, static_cast<int>(size.naturalWidth * size.factor + 0.5),
               static_cast<int>(size.naturalHeight * size.factor + 0.5));
}

void PageLayersModule::NaturalSize() {
  const int at = list_.selected();
  if (at < 0) return;
  const LayerEntry& e = list_.at(at);
  switch (e.kind) {
    case kTextLayer:
      if (chunk* root = ObjectOf(e)) {
        // Text returns to the page's text size and is laid out again in place.
        SetTextSize(*root, page_.geometry().textSize);
        MoveTree(*root, root->x, root->y, page_.geometry());
      }
      return;
    case kPendantLayer: {
      auto* panel = static_cast<chunk*>(e.object);
      PendantSize& size = pendantSizes_[panel];
      size.factor = 1.0;
      SetPanelRect(*panel, panel->x, panel->y, size.naturalWidth, size.naturalHeight);
      return;
    }
    // The background again fills the page from its top-left corner.
    case kBackgroundLayer: droppedArea_ = IntRect{0, 0, page_.width(), page_.height()}; return;
    default: return;
  }
}

void PageLayersModule::AddPendant() {
  // Random(221) gives 0..220, so the pendant number is 1001..1221.
  const int number = kFirstPendantPicture + Random(kPendantPictures);
  const std::u16string path = JoinPath(page_.programFolder(), u"control/IMG/动态/" + Number(number) + u".gif");
  const std::unique_ptr<Picture> picture = services_.pictures.Load(path);
  // A picture that fails to load still gives a pendant, of size 0 x 0.
  const int width = picture ? picture->Width() : 0;
  const int height = picture ? picture->Height() : 0;
  int x = origin_.x, y = origin_.y;
  // A pendant that would hang off the page, or under the top bar, starts in the middle.
  const int textWidth = page_.geometry().lineLength;
  // With a line length of 600, a pendant whose right edge would lie left of 20, or that starts
  // past 600, starts at x = 300.
  if (x + width < 20 || x > textWidth) x = textWidth / 2;
  if (y + height < page_.topBarBottom() + 20 || y > page_.height()) y = page_.height() / 2;
  AddPendantPanel(number, x, y, width, height);
}

chunk* PageLayersModule::AddPendantPanel(int number, int x, int y, int width, int height) {
  if (pendants_.empty()) {
    // The shared pendant root is created with the first pendant.
    pendants_.push_back(CreateRoot(page_.geometry()));
    pendants_.front()->line = 0;
  }
  chunk* panel = AddChild(kContainer, 2, pendants_.front().get(), nullptr);
  // The panel's `line` carries the picture number.
  panel->line = static_cast<std::int16_t>(number);
  SetPanelRect(*panel, x, y, width, height);
  // The size at creation is remembered as natural size for resizing and NaturalSize.
  pendantSizes_[panel] = PendantSize{width, height, 1.0};
  list_.Add(kPendantLayer, panel);
  return panel;
}

bool PageLayersModule::AddDroppedPicture(const std::u16string& path, Point at, int width, int height) {
  // The picture is loaded only to check it; the loaded copy is discarded.
  if (!services_.pictures.Load(path)) return false;
  AddPendantPanel(page_.PictureNumberFor(path), at.x, at.y, width, height);
  Rebuild();
  return true;
}

void PageLayersModule::ForgetDroppedBackground() {
  const int at = list_.Find(&backgroundEntry_);
  if (at >= 0) list_.Remove(at);
  droppedPath_.clear();
  // Marks the choice as made in this run, so DroppedBackgroundToKeep returns the now empty path
  // instead of the saved one.
  droppedChosen_ = true;
  dropped_.reset();
  droppedArea_ = IntRect{0, 0, page_.width(), page_.height()};
}

bool PageLayersModule::SetDroppedBackground(std::u16string path) {
  std::unique_ptr<Picture> picture = services_.pictures.Load(path);
  if (!picture) return false;
  dropped_ = std::move(picture);
  droppedPath_ = std::move(path);
  droppedChosen_ = true;
  droppedArea_ = IntRect{0, 0, page_.width(), page_.height()};
  // When a background entry already ends the list, Add only selects it, so there is never a second
  // one.
  list_.Add(kBackgroundLayer, &backgroundEntry_);
  Rebuild();
  return true;
}

void PageLayersModule::PlaceMount() {
  const int width = page_.width(), height = page_.height();
  // The mount fills the page with a 36-wide roller at each edge: on an 800-wide page the right
  // roller starts at 764.
  SetPanelRect(*mount_, 0, 0, width, height);
  chunk* left = mount_->first;
  chunk* right = left ? left->next : nullptr;
  if (left) SetPanelRect(*left, 0, 0, kRollerWidth, height);
  if (right) SetPanelRect(*right, std::max(0, width - kRollerWidth), 0, kRollerWidth, height);
}

void PageLayersModule::ChangeScrollMount() {
  if (dropped_) {
    // The dropped picture leaves the page for the picture window beside it.
    const std::u16string picture = droppedPath_;
    ForgetDroppedBackground();
    page_.window().ShowPictureWindow(picture);
  }
  const int b = Random(kMountSceneries);
  // The mount root and its two roller children are made once and reused by later changes.
  if (!mount_) {
    mount_ = CreateRoot(page_.geometry());
    chunk* left = AddChild(kContainer, 2, mount_.get(), nullptr);
    AddChild(kContainer, 2, mount_.get(), left);
  }
  // For b = 2 the rollers are 530 and 531 and the mount 532. For b = 29 the rollers are 611 and
  // 612 and the mount is 2001.
  const int mount = b == kMountSceneries - 1 ? kAnimatedMount : kFirstMountPicture + 3 * b + 2;
  mount_->line = static_cast<std::int16_t>(mount);
  mount_->first->line = static_cast<std::int16_t>(kFirstMountPicture + 3 * b);
  mount_->first->next->line = static_cast<std::int16_t>(kFirstMountPicture + 3 * b + 1);
  PlaceMount();
  const std::vector<std::u16string> files = PictureCandidates(mount, false, PictureFolders{page_.programFolder()});
  // Only the first candidate file is kept; no candidate leaves the path empty.
  mountPicture_ = files.empty() ? std::u16string() : files.front();
}

void PageLayersModule::NewTextLayer(bool vertical) {
  // New layers copy size, colours, effect, slip style, flash mode and font from the current text
  // layer, or else from the chapter.
  const chunk* model = currentText_ ? currentText_ : ChapterRoot();
  ChunkPtr root = CreateRoot(page_.geometry());
  if (model) {
    root->size = model->size;
    root->mainR = model->mainR, root->mainG = model->mainG, root->mainB = model->mainB;
    root->auxR = model->auxR, root->auxG = model->auxG, root->auxB = model->auxB;
    root->effect = model->effect;
    root->slipStyle = model->slipStyle;
    root->flashMode = model->flashMode;
    root->fontName = model->fontName;
  }
  root->vertical = vertical ? 1 : 0;
  AddEmptyParagraph(*root);
  // A 40 x 40 rectangle at the last right-click point, then laid out by MoveTree.
  SetPanelRect(*root, origin_.x, origin_.y, 40, 40);
  MoveTree(*root, origin_.x, origin_.y, page_.geometry());
  currentText_ = root.get();
  // The raw root pointer stays valid after the root moves into the Chapter, since only ownership
  // changes.
  list_.Add(kTextLayer, root.get());
  auto layer = std::make_unique<Chapter>();
  layer->root = std::move(root);
  // The Chapter is heap-owned, so the caret pointer given here stays valid after the push_back.
  GiveCaret(*layer);
  textLayers_.push_back(std::move(layer));
}

}  // namespace zerrin
