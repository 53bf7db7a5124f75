// The entry of zerrin_speech.so, the module that carries the espeak-ng engine (see
// lazy_speech_engine.h).

#include "platform/espeak_speech_engine.h"
#include "platform/lazy_speech_engine.h"

namespace zerrin {
namespace {

// Forwards each call of RecordingSpeechEngine unchanged to the espeak engine it owns, adding no
// state of its own, so the threading rules of SpeechEngine hold as the espeak engine keeps them.
class ModuleSpeechEngine final : public RecordingSpeechEngine {
 public:
  explicit ModuleSpeechEngine(const EspeakOptions& options) : engine_(options) {}

  Status Initialize() override { return engine_.Initialize(); }
  std::vector<std::u16string> VoiceNames() override { return engine_.VoiceNames(); }
  Status SelectVoice(int index) override { return engine_.SelectVoice(index); }
  int SelectedVoice() override { return engine_.SelectedVoice(); }
  Status SetRate(int rate) override { return engine_.SetRate(rate); }
  Status SetVolume(int volume) override { return engine_.SetVolume(volume); }
  Status Speak(std::u16string_view text) override { return engine_.Speak(text); }
  void Cancel() override { engine_.Cancel(); }
  std::vector<std::int16_t> LastSamples() override { return engine_.LastSamples(); }
  int SampleRate() override { return engine_.SampleRate(); }

 private:
  EspeakSpeechEngine engine_;
};

}  // namespace
}  // namespace zerrin

// C linkage and default visibility let the shared object be searched for this unmangled name; the
// engine is made with new, so the caller owns it and deletes it through the virtual destructor.
extern "C" __attribute__((visibility("default"))) zerrin::RecordingSpeechEngine* ZerrinNewSpeechEngine(
    const zerrin::EspeakOptions& options) {
  return new zerrin::ModuleSpeechEngine(options);
}
