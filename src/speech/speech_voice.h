#pragma once
// CSpeechVoice: the program's voice over the speech engine. It starts the engine with the
// normal rate and full volume (the Mandarin voice when one is installed, else the engine's
// default), lists the voices, selects one by its position and speaks a text to the end.
//
// The engine's failures never leave this class as crashes: an engine that cannot start leaves
// the voice unusable (initialized() false, the error kept for the caller to report once), and
// speaking on an unusable voice does nothing.
//
// Threads: Speak blocks its caller; Cancel may come from any thread. The other members are
// called from the thread that speaks, or while nothing speaks.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/speech_engine.h"

namespace zerrin {

class CSpeechVoice {
 public:
  explicit CSpeechVoice(SpeechEngine& engine) : engine_(engine) {}
  CSpeechVoice(const CSpeechVoice&) = delete;
  CSpeechVoice& operator=(const CSpeechVoice&) = delete;

  // Rate 0, volume 100, text emptied. True when the engine is usable; otherwise the reason is
  // in initError(). Once it has succeeded it is not repeated.
  bool Initialize();
  bool initialized() const { return initialized_.load(); }
  const std::optional<Error>& initError() const { return initError_; }

  // One name per installed voice, in a stable order; empty while not initialised.
  std::vector<std::u16string> GetVoiceNames();
  // The voice at `index`; past the end the last. Nothing happens without voices.
  void SelectVoice(int index);
  // The position of the voice in use; -1 while the engine's default is in use or not started.
  int SelectedVoice() { return initialized_ ? engine_.SelectedVoice() : -1; }
  // The speaking rate, -10 .. 10 (0 normal); applied to the engine at once when initialised.
  void SetRate(int rate);
  int rate() const { return rate_; }
  int volume() const { return volume_; }

  // The text the next Speak says.
  std::u16string text;
  // Speaks `text` and returns when it has been spoken (or cancelled, or failed).
  Status Speak();
  // Makes a running Speak return at once.
  void Cancel() { engine_.Cancel(); }

 private:
  SpeechEngine& engine_;
  int rate_ = 0;
  int volume_ = 0;
  std::atomic<bool> initialized_{false};  // asked from the interface thread while a worker speaks
  std::optional<Error> initError_;
};

}  // namespace zerrin
