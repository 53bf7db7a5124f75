#pragma once
// SpeechEngine over espeak-ng.
//
// espeak-ng keeps its state per process, so at most one EspeakSpeechEngine may exist at a time
// (a second one's Initialize is Refused). Its calls into espeak-ng are serialised by one lock.
// Once loaded, espeak-ng stays loaded until the process ends.
//
// Output: with a sound device espeak-ng plays the speech. Without one (servers, CI, this
// program's tests) Speak synthesises into memory and then waits as long as the audio would
// play, so reading aloud keeps the pace and highlighting it would have when heard.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/speech_engine.h"

namespace zerrin {

enum class SpeechOutput {
  Automatic,  // the sound device when the machine has one that opens, else memory
  Device,     // the sound device; memory when it cannot be opened
  Memory,     // never the sound device
};

struct EspeakOptions {
  SpeechOutput output = SpeechOutput::Automatic;
  // The folder holding espeak-ng's data (phoneme tables, dictionaries, voices); empty for the
  // installed one. Only the first engine to initialise in a process chooses it.
  std::u16string dataFolder{};
  // Memory output only. pace: Speak waits as long as the audio would play. keepSamples: the
  // audio of each Speak is kept for LastSamples (writing speech to a file).
  bool pace = true;
  bool keepSamples = false;
};

class EspeakSpeechEngine final : public SpeechEngine {
 public:
  explicit EspeakSpeechEngine(EspeakOptions options = {});
  ~EspeakSpeechEngine() override;
  EspeakSpeechEngine(const EspeakSpeechEngine&) = delete;
  EspeakSpeechEngine& operator=(const EspeakSpeechEngine&) = delete;

  Status Initialize() override;
  std::vector<std::u16string> VoiceNames() override;
  Status SelectVoice(int index) override;
  int SelectedVoice() override;
  Status SetRate(int rate) override;
  Status SetVolume(int volume) override;
  Status Speak(std::u16string_view text) override;
  void Cancel() override;

  // True when speech goes to the sound device; known after Initialize.
  bool PlaysOnDevice();
  // The samples the last Speak synthesised into memory (0 when it played on the device) and
  // their length in milliseconds at the engine's sample rate.
  std::int64_t LastSampleCount();
  std::int64_t LastDurationMilliseconds();
  // With keepSamples: the 16-bit mono samples of the last Speak, at SampleRate.
  std::vector<std::int16_t> LastSamples();
  int SampleRate();

 private:
  struct Voice {
    std::u16string name;
    std::string identifier;
    bool mandarin = false;
  };

  Status RequireInitialized() const;
  Status SpeakToMemory(const std::string& utf8);
  Status SpeakOnDevice(const std::string& utf8);
  // Waits until `deadline` or Cancel; true when cancelled.
  bool WaitCancellable(std::chrono::steady_clock::time_point deadline);

  const EspeakOptions options_;
  bool owner_ = false;  // this object holds the process's one engine slot

  std::mutex api_;  // every espeak-ng call, and the fields below up to the cancel state
  bool initialized_ = false;
  bool device_ = false;
  int sampleRate_ = 0;
  std::vector<Voice> voices_;
  int selected_ = -1;
  std::int64_t lastSamples_ = 0;
  std::vector<std::int16_t> kept_;  // written by the callback while Speak holds api_

  std::mutex cancelMutex_;
  std::condition_variable cancelled_;
  std::atomic<bool> cancel_{false};
  std::atomic<std::int64_t> synthesised_{0};  // written by espeak-ng's callback
};

}  // namespace zerrin
