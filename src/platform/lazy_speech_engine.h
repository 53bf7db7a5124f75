#pragma once
// The speech engine the program uses: the espeak-ng implementation lives in its own module
// (zerrin_speech.so), opened by the first Initialize, so that commands and windows that never
// read aloud do not load espeak-ng and its audio libraries. Without the module Initialize fails
// with Unavailable, saying which file is missing.
//
// Threads: as SpeechEngine. Cancel before the engine is loaded does nothing.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/espeak_speech_engine.h"
#include "platform/speech_engine.h"

namespace zerrin {

// A speech engine that also hands out the audio of its last Speak (memory output).
class RecordingSpeechEngine : public SpeechEngine {
 public:
  // With keepSamples: the 16-bit mono samples of the last Speak, at SampleRate.
  virtual std::vector<std::int16_t> LastSamples() = 0;
  virtual int SampleRate() = 0;
};

class LazySpeechEngine final : public RecordingSpeechEngine {
 public:
  explicit LazySpeechEngine(EspeakOptions options = {});
  ~LazySpeechEngine() override;
  LazySpeechEngine(const LazySpeechEngine&) = delete;
  LazySpeechEngine& operator=(const LazySpeechEngine&) = delete;

  Status Initialize() override;
  std::vector<std::u16string> VoiceNames() override;
  Status SelectVoice(int index) override;
  int SelectedVoice() override;
  Status SetRate(int rate) override;
  Status SetVolume(int volume) override;
  Status Speak(std::u16string_view text) override;
  void Cancel() override;
  std::vector<std::int16_t> LastSamples() override;
  int SampleRate() override;

 private:
  Status NotLoaded() const;

  const EspeakOptions options_;
  std::mutex load_;
  std::unique_ptr<RecordingSpeechEngine> owned_;
  std::atomic<RecordingSpeechEngine*> engine_{nullptr};  // set once, by the first good Initialize
};

// The module's entry: a new engine with `options`, owned by the caller.
using NewSpeechEngineFunction = RecordingSpeechEngine*(const EspeakOptions& options);
inline constexpr char kNewSpeechEngineSymbol[] = "ZerrinNewSpeechEngine";
inline constexpr char kSpeechModuleFile[] = "zerrin_speech.so";

}  // namespace zerrin
