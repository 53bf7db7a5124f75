#include "speech/reading_worker.h"

#include "speech/piece_splitter.h"

namespace zerrin {
namespace {

// How long the worker waits for the tree lock before it looks at the stop flag again.
constexpr auto kLockPoll = std::chrono::milliseconds(2);

charItem* FirstCharacterFrom(chunk* block) {
  for (; block; block = block->next) {
    if (block->firstChar) return block->firstChar;
  }
  return nullptr;
}

}  // namespace

ReadingWorker::~ReadingWorker() { StopAndWait(); }

void ReadingWorker::Start(ReadingMode mode) {
  stop_ = true;
  WaitForThread();
  stop_ = false;
  idle_.Reset();
  thread_ = std::thread([this, mode] { Run(mode); });
}

void ReadingWorker::RequestStop(StopHow how) {
  stop_ = true;
  if (how == StopHow::Now) voice_.Cancel();
}

void ReadingWorker::StopAndWait() {
  if (!thread_.joinable()) return;  // nothing reads: leave the engine alone
  RequestStop(StopHow::Now);
  WaitForThread();
}

void ReadingWorker::WaitForThread() {
  awaited_ = true;
  idle_.Wait();
  if (thread_.joinable()) thread_.join();
  awaited_ = false;
  RestoreMarks();
}

void ReadingWorker::SetSleepTimer(std::optional<std::chrono::milliseconds> after) {
  sleepAt_ = after ? (Clock::now() + *after).time_since_epoch().count() : 0;
}

bool ReadingWorker::ShouldStop() const {
  if (stop_.load()) return true;
  const Clock::rep at = sleepAt_.load();
  return at != 0 && Clock::now().time_since_epoch().count() >= at;
}

std::unique_lock<std::recursive_mutex> ReadingWorker::LockTree() {
  std::unique_lock lock(page_.TreeLock(), std::defer_lock);
  // The interface thread may hold the lock while it waits for this thread to stop: then give
  // way rather than wait for ever.
  // (A plain try-lock and a sleep rather than a timed lock: the sanitizers follow these.)
  while (!lock.try_lock()) {
    if (stop_.load()) return {};
    std::this_thread::sleep_for(kLockPoll);
  }
  return lock;
}

void ReadingWorker::RestoreMarks() {
  if (saved_.empty()) return;
  std::lock_guard lock(page_.TreeLock());
  for (const auto& [c, mark] : saved_) c->fMark = mark;
  saved_.clear();
}

void ReadingWorker::Run(ReadingMode mode) {
  Read(mode);
  if (!saved_.empty()) {
    // The highlight always goes: the worker waits for the lock as long as the interface thread
    // holds it, unless that thread is waiting for the worker to end (it may hold the lock
    // meanwhile) and puts the marks back itself after the join.
    std::unique_lock lock(page_.TreeLock(), std::defer_lock);
    while (!lock.try_lock() && !awaited_.load()) std::this_thread::sleep_for(kLockPoll);
    if (lock.owns_lock()) {
      for (const auto& [c, mark] : saved_) c->fMark = mark;
      saved_.clear();
    }
  }
  stop_ = true;
  page_.RequestRepaint();
  idle_.Set();
}

void ReadingWorker::ScrollAlong(const chunk* block) {
  if (block && block->bottom > page_.PageHeight() - kReadingScrollMargin) page_.ScrollBy(kReadingScrollStep);
}

void ReadingWorker::Read(ReadingMode mode) {
  chunk* unit = nullptr;
  {
    auto lock = LockTree();
    if (!lock.owns_lock()) return;
    chunk* root = page_.ShownRoot();
    if (!root) return;
    chunk* current = mode == ReadingMode::FromCaret ? page_.CurrentBlock() : nullptr;
    unit = current && current->parent ? current->parent : root->first;
  }
  // The voice is chosen afresh for every reading.
  if (!voice_.initialized() && !voice_.Initialize()) return;
  voice_.SelectVoice(voiceIndex_.load());
  voice_.SetRate(rate_.load());

  const bool scrolls = mode == ReadingMode::FromCaret;
  while (unit) {
    if (ShouldStop()) return;
    charItem* start = nullptr;
    {
      auto lock = LockTree();
      if (!lock.owns_lock()) return;
      chunk* block = unit->first;
      if (!block) {
        unit = unit->next;
        continue;
      }
      page_.SetCurrentBlock(block);
      if (scrolls) ScrollAlong(block);
      start = FirstCharacterFrom(block);
    }
    page_.RequestRepaint();

    while (start) {
      Piece piece;
      {
        auto lock = LockTree();
        if (!lock.owns_lock()) return;
        piece = TakePiece(start);
        if (piece.chars.empty()) break;
        if (ShouldStop()) return;
        if (scrolls) ScrollAlong(piece.reached);
        for (charItem* c : piece.chars) {
          saved_.emplace_back(c, c->fMark);
          c->fMark = 1;
        }
      }
      page_.RequestRepaint();
      voice_.text = piece.text;
      (void)voice_.Speak();  // a failed piece is passed over
      {
        auto lock = LockTree();
        if (!lock.owns_lock()) return;
        for (const auto& [c, mark] : saved_) c->fMark = mark;
        saved_.clear();
      }
      if (ShouldStop()) return;
      start = piece.next;
    }
    auto lock = LockTree();
    if (!lock.owns_lock()) return;
    unit = unit->next;
  }
  page_.FinishedTree();
}

}  // namespace zerrin
