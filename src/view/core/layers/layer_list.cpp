/*
 * Keeps the layer entries in drawing order with one selected position, and turns them into a drawn
 * list. Add picks each new entry's slot by kind and selects it. Remove and Exchange adjust
 * `selected_` so that it stays on the same entry where possible. Build makes one row per entry in
 * the same order and copies the entry's kind and object onto that row.
 */
#include "view/core/layers/layer_list.h"

#include <algorithm>
#include <utility>

#include "view/core/paint/drawn_list.h"

namespace zerrin {
namespace {

// Bamboo-slip pictures behind the list and behind its selected row.
constexpr int kListSlips = 3;
constexpr int kSelectedSlip = 7;
constexpr int kCaptionSize = 22;

// Caption word for a layer kind; any kind not named here, including text layers, gets the text
// word.
std::u16string_view KindWord(int kind) {
  switch (kind) {
    case kPendantLayer: return u"挂件";
    case kBackgroundLayer: return u"背景";
    case kBannerLayer: return u"出屏条";
    default: return u"文";
  }
}

}  // namespace

std::u16string LayerCaption(int kind, bool hidden) {
  std::u16string caption(KindWord(kind));
  if (hidden) caption += u"|隐藏";
  return caption;
}

int LayerList::Add(int kind, void* object) {
  const int count = size();
  int at = count;
  // Only a background that is the last entry counts; Banner and Background placement both depend
  // on it.
  const bool endsInBackground = count > 0 && entries_.back().kind == kBackgroundLayer;
  switch (kind) {
    // Text goes to slot 1 and stays behind the first entry; on an empty list min gives slot 0.
    case kTextLayer: at = std::min(1, count); break;
    case kPendantLayer: {
      // With [text, pendant, pendant, banner], the last pendant is at 2, so the new one goes to 3.
      int last = -1;
      for (int i = 0; i < count; ++i)
        if (entries_[static_cast<std::size_t>(i)].kind == kPendantLayer) last = i;
      if (last >= 0) {
        at = last + 1;
      } else {
        at = count;
        // With no pendant yet, the slot walks back over trailing banners and background. For
        // example, [text, banner, background] gives slot 1. It stops at 1, so a pendant never goes
        // ahead of the first entry.
        while (at > 1 && (entries_[static_cast<std::size_t>(at - 1)].kind == kBannerLayer ||
                          entries_[static_cast<std::size_t>(at - 1)].kind == kBackgroundLayer))
          --at;
      }
      break;
    }
    case kBannerLayer: at = endsInBackground ? count - 1 : count; break;
    case kBackgroundLayer:
      // At most one background entry sits at the end: a second Add only reselects the existing one
      // and inserts nothing.
      if (endsInBackground) {
        selected_ = count - 1;
        return selected_;
      }
      at = count;
      break;
    default: break;
  }
  entries_.insert(entries_.begin() + at, LayerEntry{kind, object, false});
  selected_ = at;
  return at;
}

void LayerList::Remove(int position) {
  if (position < 0 || position >= size()) return;
  entries_.erase(entries_.begin() + position);
  // The removed entry's successor slides into its position, or the new last entry is chosen. For
  // example, removing 2 of 3 while 2 is selected selects 1; an emptied list selects none.
  if (selected_ == position) {
    selected_ = entries_.empty() ? -1 : std::min(position, size() - 1);
  } else if (selected_ > position) {
    --selected_;
  }
}

void LayerList::Clear() {
  entries_.clear();
  selected_ = -1;
}

int LayerList::Find(const void* object) const {
  for (int i = 0; i < size(); ++i)
    if (entries_[static_cast<std::size_t>(i)].object == object) return i;
  return -1;
}

// Out-of-range positions, including -1 from Find, clear the selection.
void LayerList::Select(int position) { selected_ = position >= 0 && position < size() ? position : -1; }

void LayerList::Exchange(int position, int other) {
  // Callers must keep both positions in range; there is no check here.
  std::swap(entries_[static_cast<std::size_t>(position)], entries_[static_cast<std::size_t>(other)]);
  if (selected_ == position) {
    selected_ = other;
  } else if (selected_ == other) {
    selected_ = position;
  }
}

ChunkPtr LayerList::Build(int x, int y, int width, const PageGeometry& geometry) const {
  std::vector<ListRow> rows;
  for (int i = 0; i < size(); ++i) {
    const LayerEntry& e = entries_[static_cast<std::size_t>(i)];
    rows.push_back(ListRow{.text = LayerCaption(e.kind, e.hidden), .index = i});
  }
  ChunkPtr list = BuildDrawnList(
      rows, ListLook{.x = x, .y = y, .width = width, .size = kCaptionSize, .panelPicture = kListSlips}, geometry);
  list->slipStyle = 1;
  int i = 0;
  // Rows are assumed to come back one per entry in entry order, so row i takes entry i's kind and
  // object.
  for (chunk* row = list->first; row; row = row->next, ++i) {
    const LayerEntry& e = entries_[static_cast<std::size_t>(i)];
    row->layerKind = static_cast<std::int16_t>(e.kind);
    row->object = e.object;
  }
  // The selected row gets its own slip picture over the list's slips.
  if (selected_ >= 0) SelectListEntry(*list, ListEntry(*list, selected_), kSelectedSlip);
  return list;
}

}  // namespace zerrin
