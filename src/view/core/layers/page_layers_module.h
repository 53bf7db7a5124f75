#pragma once
// The page layers: the layer list with its selected entry and the layers it stands for (the
// chapter and further text layers, animated pendants, a dropped background picture, banners),
// the scroll mount behind the page, and the commands that act on them: show, hide, delete,
// clear, reorder, nudge and arrow moves, sizes, new text layers, a random pendant, another
// scroll mount. The picture commands are handed to the picture export. A new or cleared text
// layer, or one clicked on, takes the caret from the chapter (PageController::SetCaretLayer), so
// the editor types into it. Interface thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/chapter.h"
#include "platform/canvas.h"
#include "view/core/layers/layer_list.h"
#include "view/core/page/page_module.h"
#include "view/core/page/page_subsystems.h"

namespace zerrin {

class PageController;
class PictureExportModule;

struct LayerServices {
  PictureSource& pictures;                    // sizes of pendants and the dropped background
  PictureExportModule* exporter = nullptr;    // the picture commands; none: they do nothing
  PageEditing* editing = nullptr;             // undo steps for clearing the chapter
  // A number in 0 .. n - 1; by default drawn from a generator seeded from the clock.
  std::function<int(int n)> random = {};
};

// Pendant picture numbers (animated pictures of control/IMG/动态).
inline constexpr int kFirstPendantPicture = 1001, kPendantPictures = 221;
// Scroll mount b (0..29): left roller 524 + 3b, right roller 525 + 3b, mount 526 + 3b; the last
// scenery has the animated mount 2001.
inline constexpr int kFirstMountPicture = 524, kMountSceneries = 30, kAnimatedMount = 2001;

class PageLayersModule final : public PageModule, public PageLayers {
 public:
  PageLayersModule(PageController& page, LayerServices services);
  ~PageLayersModule() override;
  PageLayersModule(const PageLayersModule&) = delete;
  PageLayersModule& operator=(const PageLayersModule&) = delete;

  // PageModule
  std::string_view Name() const override { return "layers"; }
  bool OnClick(Point at, MouseButton button) override;
  bool OnKey(const KeyInput& key) override;
  void OnChapterLoaded() override;
  // The layer and picture commands, for a page without the reader that routes them here.
  bool OnCommand(int id) override;
  void OnPageResized(int width, int height) override;
  void Compose(ReadingScreen& screen) const override;

  // PageLayers: every layer and picture command.
  void Command(int id) override;

  // A picture dropped on the page as its background: it fills the page and gets its entry at
  // the end of the list. False when the picture cannot be loaded.
  bool SetDroppedBackground(std::u16string path);
  // A picture dropped on the page as a picture object: a pendant at `at`, `width` x `height`.
  // False when the picture cannot be loaded.
  bool AddDroppedPicture(const std::u16string& path, Point at, int width, int height);
  // The dropped background's path (the "OUTIMG" setting); empty when none is in use.
  const std::u16string& droppedBackground() const { return droppedPath_; }
  // What the "OUTIMG" setting keeps at shut-down, given what it held at start-up: the saved
  // picture stays until one is dropped in its place or the reader removes the background.
  std::u16string DroppedBackgroundToKeep(std::u16string_view saved) const {
    return droppedChosen_ ? droppedPath_ : std::u16string(saved);
  }

  // --- What the layers stand at (for the window and for tests)
  const LayerList& layers() const { return list_; }
  LayerList& layers() { return list_; }
  // The drawn layer list; null until the first change.
  const chunk* layerListTree() const { return listTree_.get(); }
  // The pendants' panels, in drawing order.
  std::vector<const chunk*> Pendants() const;
  // The further text layers (the chapter not included), in drawing order.
  std::vector<const chunk*> TextLayers() const;
  // The scroll mount: null until changed; its root is the mount, its two children the rollers.
  const chunk* scrollMount() const { return mount_.get(); }
  // The mount picture's path, remembered at the last change.
  const std::u16string& mountPicture() const { return mountPicture_; }
  // Where the last right click was: new pendants and text layers start there.
  Point layerOrigin() const { return origin_; }
  void SetLayerOrigin(Point at) { origin_ = at; }

 private:
  struct PendantSize {
    int naturalWidth = 0, naturalHeight = 0;
    double factor = 1.0;
  };
  chunk* ChapterRoot() const;
  // The chunk an entry stands for (the chapter's root for the chapter's entry); null for the
  // background.
  chunk* ObjectOf(const LayerEntry& entry) const;
  // The further text layer whose root is `root`; null for any other tree.
  Chapter* TextLayerOf(const void* root) const;
  // Gives the caret to `layer`'s first line when it has no place in it yet.
  void GiveCaret(Chapter& layer);
  // The chapter takes the caret back from `root` when that layer holds it.
  void TakeCaretFrom(const void* root);
  // The topmost shown text layer with a line under `at`, or whose rectangle, grown by 5 pixels
  // and with the strip of 15 above it, holds `at`.
  Chapter* TextLayerAt(Point at) const;
  bool IsChapterEntry(const LayerEntry& entry) const { return entry.object == &chapterEntry_; }
  void Rebuild();
  void ShowSelected(bool shown);
  void DeleteSelected();
  void ClearTextLayer(chunk& root);
  void ClearSelected();
  void MoveSelected(int steps);
  void MoveObject(int dx, int dy);
  void ResizePendant(double change);
  void NaturalSize();
  void AddPendant();
  chunk* AddPendantPanel(int number, int x, int y, int width, int height);
  void ChangeScrollMount();
  void NewTextLayer(bool vertical);
  void ForgetDroppedBackground();
  void PlaceMount();
  int Random(int n);

  PageController& page_;
  LayerServices services_;
  LayerList list_;
  ChunkPtr listTree_;
  int chapterEntry_ = 0;  // its address stands for the chapter, whichever chapter is loaded
  std::vector<ChunkPtr> pendants_;        // roots of one panel each
  std::map<const chunk*, PendantSize> pendantSizes_;
  std::vector<std::unique_ptr<Chapter>> textLayers_;
  chunk* currentText_ = nullptr;          // null: the chapter
  ChunkPtr mount_;
  std::u16string mountPicture_;
  std::u16string droppedPath_;
  bool droppedChosen_ = false;  // a background was dropped or forgotten in this run
  std::unique_ptr<Picture> dropped_;
  IntRect droppedArea_;
  int backgroundEntry_ = 0;               // its address stands for the dropped background
  Point origin_;
};

}  // namespace zerrin
