/*
 * Plays a speech engine behind one mutex and one condition variable that guard all of its state.
 * Speak records the text first, then fails, returns at once, or blocks according to the hold mode.
 * The speaking_ and cancelled_ flags, together with the count of releases, form the handshake
 * between a blocked Speak and Cancel, Release and WaitUntilSpeaking. When both hold modes are set,
 * the release hold is the one applied.
 */
#include "support/fake_speech_engine.h"

#include <algorithm>

namespace zerrin::test {

Status FakeSpeechEngine::Initialize() {
  std::lock_guard lock(mutex_);
  if (initFailure_) return *initFailure_;
  // An injected failure returns before this line, so it leaves the selection as it was. An empty
  // voice list selects -1.
  selected_ = voices_.empty() ? -1 : 0;
  return Ok();
}

std::vector<std::u16string> FakeSpeechEngine::VoiceNames() {
  std::lock_guard lock(mutex_);
  return voices_;
}

Status FakeSpeechEngine::SelectVoice(int index) {
  std::lock_guard lock(mutex_);
  if (voices_.empty()) return MakeError(ErrorCode::Unavailable);
  // An index out of range is clamped. With two voices, 5 selects 1 and -3 selects 0.
  selected_ = std::clamp(index, 0, static_cast<int>(voices_.size()) - 1);
  return Ok();
}

int FakeSpeechEngine::SelectedVoice() {
  std::lock_guard lock(mutex_);
  return selected_;
}

Status FakeSpeechEngine::SetRate(int rate) {
  std::lock_guard lock(mutex_);
  // The rate is kept within -10 to 10 and the volume within 0 to 100, and both always succeed.
  rate_ = std::clamp(rate, -10, 10);
  return Ok();
}

Status FakeSpeechEngine::SetVolume(int volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::clamp(volume, 0, 100);
  return Ok();
}

Status FakeSpeechEngine::Speak(std::u16string_view text) {
  std::unique_lock lock(mutex_);
  // The text is recorded before the failure check, so spoken() also lists texts that failed.
  spoken_.emplace_back(text);
  if (speakFailure_) return *speakFailure_;
  if (holdRelease_) {
    // The flag is cleared so that a Cancel left over from an earlier text does not cut off this
    // one.
    cancelled_ = false;
    speaking_ = true;
    changed_.notify_all();
    // Releases made before this Speak are counted, so Release followed by Speak returns at once.
    changed_.wait(lock, [this] { return cancelled_ || releases_ > 0; });
    speaking_ = false;
    changed_.notify_all();
    if (cancelled_) return MakeError(ErrorCode::Cancelled);
    // Uses up one release; each Release frees exactly one Speak.
    --releases_;
    return Ok();
  }
  if (!hold_) return Ok();
  cancelled_ = false;
  speaking_ = true;
  changed_.notify_all();
  // In this mode only Cancel ends the wait, so the result is always Cancelled.
  changed_.wait(lock, [this] { return cancelled_; });
  speaking_ = false;
  return MakeError(ErrorCode::Cancelled);
}

void FakeSpeechEngine::Cancel() {
  std::lock_guard lock(mutex_);
  // A Cancel with nothing holding is dropped, so it cannot carry over into the next Speak.
  if (!speaking_) return;
  cancelled_ = true;
  changed_.notify_all();
}

std::vector<std::u16string> FakeSpeechEngine::spoken() const {
  std::lock_guard lock(mutex_);
  return spoken_;
}

int FakeSpeechEngine::rate() const {
  std::lock_guard lock(mutex_);
  return rate_;
}

int FakeSpeechEngine::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

void FakeSpeechEngine::SetVoices(std::vector<std::u16string> names) {
  std::lock_guard lock(mutex_);
  voices_ = std::move(names);
}

void FakeSpeechEngine::FailInitialize(Error error) {
  std::lock_guard lock(mutex_);
  initFailure_ = std::move(error);
}

void FakeSpeechEngine::FailSpeak(std::optional<Error> error) {
  std::lock_guard lock(mutex_);
  speakFailure_ = std::move(error);
}

void FakeSpeechEngine::SetHoldUntilCancel(bool hold) {
  std::lock_guard lock(mutex_);
  hold_ = hold;
}

void FakeSpeechEngine::SetHoldUntilReleased(bool hold) {
  std::lock_guard lock(mutex_);
  holdRelease_ = hold;
}

void FakeSpeechEngine::Release() {
  std::lock_guard lock(mutex_);
  ++releases_;
  changed_.notify_all();
}

void FakeSpeechEngine::WaitUntilSpeaking(std::size_t count) {
  std::unique_lock lock(mutex_);
  // Waits until a Speak is holding and at least `count` texts have been recorded. For example,
  // count 2 returns once the second Speak blocks.
  changed_.wait(lock, [&] { return speaking_ && spoken_.size() >= count; });
}

bool FakeSpeechEngine::speaking() const {
  std::lock_guard lock(mutex_);
  return speaking_;
}

void FakeSpeechEngine::WaitUntilSpeaking() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return speaking_; });
}

}  // namespace zerrin::test
