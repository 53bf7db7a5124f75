/*
 * Forwards speech calls to an engine made by the speech module's entry function, loaded with the
 * stored options. Calls before a successful Initialize return an Unavailable error or empty
 * defaults: no voices, voice -1, rate 0, no samples.
 */
#include "platform/lazy_speech_engine.h"

#include "platform/plugin_module.h"

namespace zerrin {

LazySpeechEngine::LazySpeechEngine(EspeakOptions options) : options_(std::move(options)) {}
LazySpeechEngine::~LazySpeechEngine() = default;

Status LazySpeechEngine::NotLoaded() const {
  return Error{ErrorCode::Unavailable, u"朗读引擎尚未初始化"};
}

Status LazySpeechEngine::Initialize() {
  {
    // The mutex makes concurrent Initialize calls create the engine once.
    const std::lock_guard<std::mutex> hold(load_);
    if (!owned_) {
      Result<void*> entry = ModuleSymbol(kSpeechModuleFile, kNewSpeechEngineSymbol);
      // On failure `owned_` stays empty, so a later Initialize tries the module again.
      if (!entry) return entry.error();
      owned_.reset(reinterpret_cast<NewSpeechEngineFunction*>(*entry)(options_));
    }
  }
  Status started = owned_->Initialize();
  // Only a started engine is published, so other methods forward to an engine only after its
  // Initialize succeeded.
  if (started) engine_.store(owned_.get());
  return started;
}

std::vector<std::u16string> LazySpeechEngine::VoiceNames() {
  // The atomic pointer lets forwarding calls skip the mutex; until it is set they answer with
  // defaults.
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->VoiceNames() : std::vector<std::u16string>{};
}

Status LazySpeechEngine::SelectVoice(int index) {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->SelectVoice(index) : NotLoaded();
}

int LazySpeechEngine::SelectedVoice() {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->SelectedVoice() : -1;
}

Status LazySpeechEngine::SetRate(int rate) {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->SetRate(rate) : NotLoaded();
}

Status LazySpeechEngine::SetVolume(int volume) {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->SetVolume(volume) : NotLoaded();
}

Status LazySpeechEngine::Speak(std::u16string_view text) {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->Speak(text) : NotLoaded();
}

void LazySpeechEngine::Cancel() {
  // Before the engine is published there is nothing to cancel, so this does nothing.
  if (RecordingSpeechEngine* engine = engine_.load()) engine->Cancel();
}

std::vector<std::int16_t> LazySpeechEngine::LastSamples() {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->LastSamples() : std::vector<std::int16_t>{};
}

int LazySpeechEngine::SampleRate() {
  RecordingSpeechEngine* engine = engine_.load();
  return engine ? engine->SampleRate() : 0;
}

}  // namespace zerrin
