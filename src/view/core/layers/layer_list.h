#pragma once
// The page's layer list: one entry per layer in drawing order (text layers, pendants, the
// dropped background, banners), the selected entry that the layer commands act on, and the
// drawn list that shows them on bamboo slips. Interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "document/chunk.h"
#include "document/page_geometry.h"

namespace zerrin {

enum LayerKind : int { kTextLayer = 1, kPendantLayer = 2, kBackgroundLayer = 3, kBannerLayer = 4 };

// "文", "挂件", "背景", "出屏条"; followed by "|隐藏" while the layer is hidden.
std::u16string LayerCaption(int kind, bool hidden);

struct LayerEntry {
  int kind = kTextLayer;
  void* object = nullptr;  // the layer it stands for
  bool hidden = false;
};

class LayerList {
 public:
  // Adds an entry and selects it; returns its position. Text layers go right after the first
  // entry; pendants after the last pendant (else before the banners and the background that
  // end the list); banners at the end, before a background entry that ends the list; the
  // background at the end (an existing background entry at the end is selected instead).
  int Add(int kind, void* object);
  void Remove(int position);
  void Clear();
  // -1 when no entry stands for `object`.
  int Find(const void* object) const;

  const std::vector<LayerEntry>& entries() const { return entries_; }
  LayerEntry& at(int position) { return entries_[static_cast<std::size_t>(position)]; }
  int size() const { return static_cast<int>(entries_.size()); }
  // -1 when none is selected.
  int selected() const { return selected_; }
  void Select(int position);
  void SetHidden(int position, bool hidden) { at(position).hidden = hidden; }
  // Swaps the entries at `position` and `other` (both in range); the selection stays with
  // the entry it was on.
  void Exchange(int position, int other);

  // The drawn list at (x, y): a root on bamboo slips with one row per entry holding its
  // caption, `layerKind`, `object` and its position in `index`; the selected row has a slip
  // picture of its own behind it.
  ChunkPtr Build(int x, int y, int width, const PageGeometry& geometry) const;

 private:
  std::vector<LayerEntry> entries_;
  int selected_ = -1;
};

}  // namespace zerrin
