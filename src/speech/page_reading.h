#pragma once
// Reading aloud on the page: the reading bar's start/stop button (45) and voice button (46),
// the voice list (a drawn list beside the reading bar), and the reading worker reading the tree
// on display. It joins the page as a module, so that a click on the voice list reaches it
// before anything else, and as the page's ReadingAloud subsystem.
//
// The worker reaches the page only through ReadingPage below: under the controller's tree
// lock, with repaints and the step to the next chapter queued to the interface thread.
// Interface thread only, but for the ReadingPage members the worker calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/chunk.h"
#include "speech/reading_worker.h"
#include "speech/speech_voice.h"
#include "view/core/page/page_module.h"
#include "view/core/page/page_subsystems.h"

namespace zerrin {

class PageController;

// The picture drawn behind the voice list and behind its selected entry.
inline constexpr int kVoiceListPanelPicture = 10;
inline constexpr int kVoiceListSelectedPicture = 30;

class PageReadingAloud final : public PageModule, public ReadingAloud, private ReadingPage {
 public:
  // `page` and `engine` must outlive this module (the controller owns it).
  PageReadingAloud(PageController& page, SpeechEngine& engine);
  // Stops reading and waits for it.
  ~PageReadingAloud() override;

  // --- PageModule: the voice list
  std::string_view Name() const override { return "reading"; }
  bool OnClick(Point at, MouseButton button) override;
  bool OnWheel(Point at, int delta) override;
  void Compose(ReadingScreen& screen) const override;

  // --- ReadingAloud
  // Reading starts from the caret's unit when the chapter has a caret, else from the top of
  // the tree on display; while reading, the button stops at once.
  void StartOrStop() override;
  void ToggleVoiceList() override;
  void StopAndWait() override { worker_.StopAndWait(); }
  // Starts the engine (a failure is reported once and leaves reading silent) and builds the
  // voice list; returns the number of voices.
  int StartEngine() override;
  void SelectVoice(int index) override;
  void RequestStop() override { worker_.RequestStop(ReadingWorker::StopHow::Now); }
  const ManualResetEvent* Idle() const override { return &worker_.Idle(); }

  // --- Beyond the buttons
  // When a chapter has been read to its end, the next chapter of the book is opened and read
  // by `openNext` (returns whether it opened one); none ends reading with the chapter.
  void SetNextChapter(std::function<bool()> openNext) { openNext_ = std::move(openNext); }
  void SetRate(int rate) override { worker_.SetRate(rate); }
  int ChosenVoice() const override { return names_.empty() ? -1 : worker_.voiceIndex(); }
  int EngineVoice() const override { return engineVoice_; }
  // Reading stops by itself `minutes` from now; 0 or less clears the timer. The voice list's
  // last row steps through off, 15, 30, 60 and 90 minutes.
  void SetSleepTimer(int minutes);
  int sleepMinutes() const { return sleepMinutes_; }

  bool reading() const { return worker_.reading(); }
  int voiceIndex() const { return worker_.voiceIndex(); }
  const std::vector<std::u16string>& voiceNames() const { return names_; }
  bool voiceListShown() const { return list_ && !list_->hidden; }
  const chunk* voiceList() const { return list_.get(); }

 private:
  // ReadingPage
  std::recursive_mutex& TreeLock() override;
  chunk* ShownRoot() override;
  chunk* CurrentBlock() override;
  void SetCurrentBlock(chunk* block) override;
  int PageHeight() override;
  void ScrollBy(int pixels) override;
  void RequestRepaint() override;
  void FinishedTree() override;

  void BuildVoiceList();
  void ChooseVoice(int index);

  PageController& page_;
  CSpeechVoice voice_;
  ReadingWorker worker_{*this, voice_};
  std::vector<std::u16string> names_;
  int engineVoice_ = -1;  // the voice the engine chose as it started
  ChunkPtr list_;
  std::function<bool()> openNext_;
  int sleepMinutes_ = 0;
  // Tasks the worker posts check this token: they do nothing once the module is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zerrin
