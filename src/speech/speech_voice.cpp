/*
 * Wraps the speech engine: Initialize starts it once and resets rate, volume and text, and every
 * other member does nothing or reports Unavailable until that has succeeded.
 */
#include "speech/speech_voice.h"

#include <algorithm>

namespace zerrin {

bool CSpeechVoice::Initialize() {
  if (initialized_) return true;
  rate_ = 0;
  volume_ = 100;
  text.clear();
  // On failure rate_ and volume_ are already reset, and the engine's error stays in initError_.
  if (Status started = engine_.Initialize(); !started) {
    initError_ = started.error();
    return false;
  }
  initError_.reset();
  // The engine selects its Mandarin voice (or its default) as it starts.
  (void)engine_.SetVolume(volume_);
  (void)engine_.SetRate(rate_);
  initialized_ = true;
  return true;
}

std::vector<std::u16string> CSpeechVoice::GetVoiceNames() {
  if (!initialized_) return {};
  return engine_.VoiceNames();
}

void CSpeechVoice::SelectVoice(int index) {
  if (!initialized_) return;
  (void)engine_.SelectVoice(std::max(index, 0));
}

void CSpeechVoice::SetRate(int rate) {
  // A rate set before Initialize is kept here, but Initialize sets it back to 0.
  rate_ = std::clamp(rate, -10, 10);
  if (initialized_) (void)engine_.SetRate(rate_);
}

Status CSpeechVoice::Speak() {
  if (!initialized_) return MakeError(ErrorCode::Unavailable, u"语音引擎未启动");
  return engine_.Speak(text);
}

}  // namespace zerrin
