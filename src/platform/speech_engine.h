#pragma once
// A text-to-speech engine: the installed voices, the voice, rate and volume in use, and
// speaking a text to the end.
//
// Threads: Speak blocks its caller until the text has been spoken; Cancel may be called from
// any thread at any time and makes a running Speak return early. Every other member waits for
// a running Speak to finish, so call them from the thread that speaks or between texts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;

  // Must succeed before any other call but Cancel. Unavailable when the engine or its voice
  // data is missing; the message says what to install.
  virtual Status Initialize() = 0;

  // One name per installed voice, in a stable (sorted) order; positions index SelectVoice.
  virtual std::vector<std::u16string> VoiceNames() = 0;
  // The voice at `index` of VoiceNames: past the end selects the last, negative the first.
  // After Initialize the Mandarin voice is selected, else the engine's default.
  virtual Status SelectVoice(int index) = 0;
  // The position of the voice in use, or -1 while the engine's own default is in use.
  virtual int SelectedVoice() = 0;

  // -10 (slowest) .. 10 (fastest); 0 is the engine's normal speed. Clamped.
  virtual Status SetRate(int rate) = 0;
  // 0 (silent) .. 100 (full). Clamped.
  virtual Status SetVolume(int volume) = 0;

  // Returns once `text` has been spoken: Ok, Cancelled when Cancel stopped it.
  virtual Status Speak(std::u16string_view text) = 0;
  // Stops a running Speak; does nothing when none runs.
  virtual void Cancel() = 0;
};

}  // namespace zerrin
