#pragma once
// A chapter file put on the page: read through the chapter reader, laid out, moved below the
// top bar, and re-flowed when it was laid out for another indent or another line length.

#include <string_view>

#include "document/chapter_context.h"
#include "document/chapter_file.h"
#include "view/core/layout_settings.h"

namespace zerrin {

// The reader's copy of the view's layout settings.
PageSettings ToPageSettings(const LayoutSettings& layout);

// Lays out a chapter the reader has just read: both passes, then again with the root's y at
// the bottom of the top bar + 5.
class ChapterLayoutHooks : public ChapterViewHooks {
 public:
  ChapterLayoutHooks(const LayoutSettings& layout, int topBarBottom) : layout_(layout), topBarBottom_(topBarBottom) {}
  void LayOutLoadedChapter(chunk& root) override;

 private:
  const LayoutSettings& layout_;
  int topBarBottom_;
};

// Reads `path` into ctx.chapterRoot with the layout above; when the chapter needs it
// (NeedsRelayoutAfterLoad) every non-code paragraph is re-flowed and the caret goes to the
// first character. ctx.settings is set from `layout`; ctx.hooks is used during the call only.
LoadResult OpenChapterOnPage(ChapterContext& ctx, std::u16string_view path, const LayoutSettings& layout,
                             int topBarBottom);

// Turns the chapter into columns running right to left (or back into rows), re-flows it for
// the new orientation and places it with its right edge at `right`.
void SetChapterVertical(ChapterContext& ctx, bool vertical, const LayoutSettings& layout, int right);

}  // namespace zerrin
