/*
 * Joins reading aloud to the page controller: the buttons start, stop and choose voices through
 * the worker, and the voice list is a drawn chunk that is rebuilt when its rows change. The
 * private ReadingPage methods give the worker the shown tree, the caret block and scrolling.
 */
#include "speech/page_reading.h"

#include <algorithm>

#include "view/core/bars/button_bars.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/page/page_controller.h"
#include "view/core/paint/page_renderer.h"

namespace zerrin {
namespace {

constexpr int kVoiceListX = 70;
constexpr int kVoiceListWidth = 460;
constexpr int kVoiceTextSize = 18;
constexpr int kVoiceWheelStep = 30;
// The last row of the voice list sets the sleep timer; each click takes the next choice.
constexpr int kSleepRow = 1000;
constexpr int kSleepChoices[] = {0, 15, 30, 60, 90};

std::u16string SleepRowText(int minutes) {
  if (minutes <= 0) return u"定时停止：关";
  std::u16string text = u"定时停止：";
  // The minutes are ASCII digits, so widening each char to char16_t keeps them unchanged.
  for (char c : std::to_string(minutes)) text.push_back(static_cast<char16_t>(c));
  return text + u"分钟";
}

bool Inside(const chunk& node, Point at) {
  // The 5-pixel margin on each side lets a click or wheel just outside the list's box still count
  // as on it.
  return at.x >= node.x - 5 && at.x <= node.x + node.width + 5 && at.y >= node.y - 5 && at.y <= node.y + node.height + 5;
}

}  // namespace

PageReadingAloud::PageReadingAloud(PageController& page, SpeechEngine& engine) : page_(page), voice_(engine) {}

// Stopping here, in the body, ends the thread while the module it calls back through ReadingPage
// is still whole.
PageReadingAloud::~PageReadingAloud() { worker_.StopAndWait(); }

// --- Start-up

int PageReadingAloud::StartEngine() {
  if (!voice_.initialized() && !voice_.Initialize()) {
    // Told once; reading then does nothing.
    if (voice_.initError()) page_.window().Report(*voice_.initError());
  }
  names_ = voice_.GetVoiceNames();
  engineVoice_ = voice_.SelectedVoice();
  return static_cast<int>(names_.size());
}

void PageReadingAloud::SelectVoice(int index) {
  // An index out of range falls back to 0, and so does every index when there are no voices.
  if (index < 0 || index >= static_cast<int>(names_.size())) index = 0;
  // The worker applies its index only when a reading starts, so the voice is set at once as well,
  // and the list is rebuilt so that its selected row follows.
  worker_.SetVoiceIndex(index);
  voice_.SelectVoice(index);
  BuildVoiceList();
}

void PageReadingAloud::BuildVoiceList() {
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < names_.size(); ++i) rows.push_back(ListRow{names_[i], static_cast<int>(i)});
  // The sleep row comes last and carries kSleepRow as its index, which OnClick tells apart from
  // the voice indices.
  rows.push_back(ListRow{SleepRowText(sleepMinutes_), kSleepRow});
  ListLook look;
  look.x = kVoiceListX;
  look.y = kTopPanelBottom + 10;
  look.width = kVoiceListWidth;
  look.size = kVoiceTextSize;
  look.panelPicture = kVoiceListPanelPicture;
  list_ = BuildDrawnList(rows, look, page_.geometry());
  if (chunk* entry = ListEntry(*list_, worker_.voiceIndex())) SelectListEntry(*list_, entry, kVoiceListSelectedPicture);
  list_->hidden = 1;
}

// --- The buttons

void PageReadingAloud::StartOrStop() {
  if (worker_.reading()) {
    worker_.RequestStop(ReadingWorker::StopHow::Now);
    return;
  }
  if (!voice_.initialized() || names_.empty()) {
    const std::optional<Error>& error = voice_.initError();
    page_.ShowNote(u"无法朗读：" + (error && !error->message.empty() ? error->message : u"没有可用的语音"));
    return;
  }
  // Reading follows the caret only on the chapter page with a current block; otherwise the whole
  // shown tree is read, and that needs a root.
  const bool caret = page_.shownScreen() == ScreenId::ChapterPage && page_.chapter().currentBlock;
  if (!caret && !ShownRoot()) {
    page_.ShowNote(u"没有可朗读的文字：先打开一章");
    return;
  }
  worker_.Start(caret ? ReadingMode::FromCaret : ReadingMode::WholeTree);
}

void PageReadingAloud::ToggleVoiceList() {
  if (list_) list_->hidden = list_->hidden ? 0 : 1;
}

void PageReadingAloud::SetSleepTimer(int minutes) {
  sleepMinutes_ = std::max(minutes, 0);
  if (minutes <= 0) {
    worker_.SetSleepTimer(std::nullopt);
  } else {
    worker_.SetSleepTimer(std::chrono::minutes(minutes));
  }
}

void PageReadingAloud::ChooseVoice(int index) {
  worker_.SetVoiceIndex(index);
  if (chunk* entry = ListEntry(*list_, index)) SelectListEntry(*list_, entry, kVoiceListSelectedPicture);
  list_->hidden = 1;
  // The unit being read is read again from its start with the new voice.
  if (voice_.initialized() && worker_.reading()) {
    // Stopping Now cancels the piece being spoken; Start alone would wait for that piece to end
    // before it joins the old thread.
    worker_.RequestStop(ReadingWorker::StopHow::Now);
    worker_.Start(ReadingMode::FromCaret);
  }
}

bool PageReadingAloud::OnClick(Point at, MouseButton button) {
  if (!voiceListShown()) return false;
  if (button == MouseButton::Left && Inside(*list_, at)) {
    const chunk* entry = ListEntryAt(*list_, at);
    if (entry && entry->index == kSleepRow) {
      // upper_bound finds the first choice above the current minutes: 30 gives 60, and 90 finds
      // none, so the timer turns off.
      const auto* next = std::upper_bound(std::begin(kSleepChoices), std::end(kSleepChoices), sleepMinutes_);
      SetSleepTimer(next == std::end(kSleepChoices) ? 0 : *next);
      // The rebuild puts the list at its default spot and hides it, so its position, which the
      // wheel may have moved, is kept and it is shown again.
      const int x = list_->x, y = list_->y;
      BuildVoiceList();
      PlaceDrawnList(*list_, x, y, page_.geometry());
      list_->hidden = 0;
    } else if (entry) {
      ChooseVoice(entry->index);
    }
    return true;
  }
  // A click elsewhere closes the list and goes on as usual.
  list_->hidden = 1;
  page_.window().Repaint();
  return false;
}

bool PageReadingAloud::OnWheel(Point at, int delta) {
  if (!voiceListShown() || !Inside(*list_, at)) return false;
  // Each wheel notch moves the list by 30 pixels; partial deltas move it in proportion, truncated
  // by integer division.
  PlaceDrawnList(*list_, list_->x, list_->y + delta * kVoiceWheelStep / kWheelNotch, page_.geometry());
  return true;
}

void PageReadingAloud::Compose(ReadingScreen& screen) const {
  if (voiceListShown()) screen.listOverlay = ScreenTree{list_.get(), {}};
}

// --- What the worker sees of the page (tree lock held unless said otherwise)

std::recursive_mutex& PageReadingAloud::TreeLock() { return page_.treeLock(); }

chunk* PageReadingAloud::ShownRoot() {
  const ScreenId shown = page_.shownScreen();
  if (shown == ScreenId::ChapterPage) return page_.chapterScreen().root();
  if (shown == ScreenId::LibraryPage) return page_.libraryScreen().root();
  if (shown == ScreenId::Contents) return page_.contentsScreen().root();
  return page_.resultsScreen().root();
}

chunk* PageReadingAloud::CurrentBlock() {
  return page_.shownScreen() == ScreenId::ChapterPage ? page_.chapter().currentBlock : nullptr;
}

void PageReadingAloud::SetCurrentBlock(chunk* block) {
  // Off the chapter page the worker's block changes are ignored, so only the chapter's caret
  // follows the voice.
  if (page_.shownScreen() != ScreenId::ChapterPage) return;
  Chapter& chapter = page_.chapter();
  chapter.currentBlock = block;
  chapter.currentChar = block ? block->firstChar : nullptr;
}

int PageReadingAloud::PageHeight() { return page_.height(); }

void PageReadingAloud::ScrollBy(int pixels) { page_.ScrollShown(pixels); }

void PageReadingAloud::RequestRepaint() { page_.window().PostRepaint(); }

void PageReadingAloud::FinishedTree() {
  if (!openNext_) return;
  // FinishedTree runs on the worker thread before that thread signals idle, so calling Start there
  // would wait on itself; the post lets the interface thread restart reading once the worker has
  // ended.
  page_.window().Post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired() || page_.closing()) return;
    if (openNext_()) worker_.Start(ReadingMode::WholeTree);
  });
}

}  // namespace zerrin
