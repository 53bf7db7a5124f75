#pragma once
// The reading worker: a thread that reads the tree on display aloud, unit by unit, in pieces
// of about a sentence (piece_splitter.h). While a piece is spoken its characters carry the
// highlight mark (fMark 1); their own marks are put back before the next piece is drawn.
//
// The worker never touches a window. It reads and changes the tree only while it holds the
// page's tree lock (which the page holds while it paints and handles input) and asks for
// repaints through the page, which queues them to the interface thread. While it is stopping
// it gives up waiting for the lock, except to put the last marks back; when the interface
// thread is waiting for it to end, StopAndWait (or Start) restores those marks instead.
//
// At most one reading thread runs: Start first stops the previous one and waits for it.

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "document/chunk.h"
#include "platform/manual_reset_event.h"
#include "speech/speech_voice.h"

namespace zerrin {

// What the worker needs of the page.
class ReadingPage {
 public:
  virtual ~ReadingPage() = default;
  // Guards the tree on display and the page's scroll position.
  virtual std::recursive_mutex& TreeLock() = 0;

  // With the tree lock held:
  // The root of the tree on display; null when none (nothing to read).
  virtual chunk* ShownRoot() = 0;
  // The caret's block; null when none.
  virtual chunk* CurrentBlock() = 0;
  // The block being read becomes the caret's block (and its unit the page's focused unit).
  virtual void SetCurrentBlock(chunk* block) = 0;
  // The height of the page in pixels.
  virtual int PageHeight() = 0;
  // Scrolls the tree on display down by `pixels` and lays it out again.
  virtual void ScrollBy(int pixels) = 0;

  // Any thread, without the lock: the page is to be painted again soon.
  virtual void RequestRepaint() = 0;
  // Any thread: the reading ran to the end of the tree (not stopped).
  virtual void FinishedTree() {}
};

enum class ReadingMode {
  WholeTree = 0,     // from the first unit of the tree
  FromCaret = 2,     // from the unit of the caret's block, scrolling along
};

// How far the page scrolls when the block being read nears its bottom, and how near.
inline constexpr int kReadingScrollStep = 400;
inline constexpr int kReadingScrollMargin = 60;

class ReadingWorker {
 public:
  // `page` and `voice` must outlive the worker.
  ReadingWorker(ReadingPage& page, CSpeechVoice& voice) : page_(page), voice_(voice) {}
  // Stops at once and waits.
  ~ReadingWorker();
  ReadingWorker(const ReadingWorker&) = delete;
  ReadingWorker& operator=(const ReadingWorker&) = delete;

  // Stops a running reading, waits for its end, then starts reading in `mode`. Call it
  // without holding the tree lock.
  void Start(ReadingMode mode);
  // Returns at once. AfterPiece lets the piece being spoken finish; Now cuts it off.
  enum class StopHow { AfterPiece, Now };
  void RequestStop(StopHow how = StopHow::AfterPiece);
  // Stops (at once), waits until the thread has ended and puts back any mark it left.
  // Interface thread.
  void StopAndWait();

  // True from Start until the thread sees a stop or reaches the end.
  bool reading() const { return !stop_.load(); }
  // Signalled while no reading thread runs.
  const ManualResetEvent& Idle() const { return idle_; }

  // Applied at the start of every reading.
  void SetVoiceIndex(int index) { voiceIndex_ = index; }
  int voiceIndex() const { return voiceIndex_.load(); }
  void SetRate(int rate) { rate_ = rate; }
  // Readings stop by themselves once `after` has passed (from now); none clears it.
  void SetSleepTimer(std::optional<std::chrono::milliseconds> after);

 private:
  using Clock = std::chrono::steady_clock;
  void Run(ReadingMode mode);
  void Read(ReadingMode mode);
  // The tree lock, or nothing when a stop came while waiting for it.
  std::unique_lock<std::recursive_mutex> LockTree();
  bool ShouldStop() const;
  void ScrollAlong(const chunk* block);
  void RestoreMarks();
  // Waits until no reading thread runs, joins it and puts back the marks it left.
  void WaitForThread();

  ReadingPage& page_;
  CSpeechVoice& voice_;
  std::thread thread_;
  ManualResetEvent idle_{true};
  std::atomic<bool> stop_{true};
  std::atomic<bool> awaited_{false};  // the interface thread waits for the thread to end
  std::atomic<int> voiceIndex_{0};
  std::atomic<int> rate_{0};
  std::atomic<Clock::rep> sleepAt_{0};  // 0: no timer
  // The marks of the piece being spoken, to put back: worker thread while it runs, the
  // interface thread after it has been joined.
  std::vector<std::pair<charItem*, std::int16_t>> saved_;
};

}  // namespace zerrin
