#pragma once
// A speech engine that speaks nothing: it records the texts, the voice, rate and volume, and
// fails on demand. With SetHoldUntilCancel, Speak blocks until Cancel, so a test can stop a
// reading-aloud worker in the middle of a text; with SetHoldUntilReleased it blocks until the
// test releases it. Usable from any thread.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/speech_engine.h"

namespace zerrin::test {

class FakeSpeechEngine final : public SpeechEngine {
 public:
  Status Initialize() override;
  std::vector<std::u16string> VoiceNames() override;
  Status SelectVoice(int index) override;
  int SelectedVoice() override;
  Status SetRate(int rate) override;
  Status SetVolume(int volume) override;
  Status Speak(std::u16string_view text) override;
  void Cancel() override;

  // Texts passed to Speak, in order, including those that failed or were cancelled.
  std::vector<std::u16string> spoken() const;
  int rate() const;
  int volume() const;

  // Voice names as the engine reports them; the first is selected after Initialize.
  void SetVoices(std::vector<std::u16string> names);
  void FailInitialize(Error error);
  // Every following Speak fails with `error`; nullopt makes them succeed again.
  void FailSpeak(std::optional<Error> error);
  void SetHoldUntilCancel(bool hold);
  // Every following Speak blocks until Release lets it return Ok (or Cancel cuts it off).
  void SetHoldUntilReleased(bool hold);
  // Lets one held Speak (the running one, or the next) return.
  void Release();
  // Blocks until the `count`-th Speak is holding.
  void WaitUntilSpeaking(std::size_t count);
  bool speaking() const;
  // Blocks until a Speak is holding (with SetHoldUntilCancel), so Cancel reaches it.
  void WaitUntilSpeaking();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::u16string> voices_{u"Chinese (Mandarin)", u"English"};
  int selected_ = -1;
  int rate_ = 0;
  int volume_ = 100;
  std::optional<Error> initFailure_;
  std::optional<Error> speakFailure_;
  bool hold_ = false;
  bool holdRelease_ = false;
  int releases_ = 0;
  bool speaking_ = false;
  bool cancelled_ = false;
  std::vector<std::u16string> spoken_;
};

}  // namespace zerrin::test
