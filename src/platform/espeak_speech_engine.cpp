/*
 * Drives espeak-ng for one engine object per process. Initialize loads espeak-ng once per process,
 * picks playback or synchronous output, installs a sample callback and lists the voices; the
 * setters and Speak must come after it and each holds api_. The callback finds its engine through
 * g_engine and reads cancel_, which Cancel sets from any thread; memory output then waits out the
 * audio's length, while device output polls until playback ends.
 */
#include "platform/espeak_speech_engine.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// The one engine of the process (espeak-ng's callback has no per-object context in
// synchronous mode that we could rely on).
std::atomic<EspeakSpeechEngine*> g_engine{nullptr};

// espeak-ng's own set-up, shared by every engine of the process in turn.
std::mutex g_loadMutex;
// Set only under g_loadMutex, and only after espeak_ng_Initialize succeeded, so a failed load is
// tried again by the next Initialize.
bool g_loaded = false;

std::u16string StatusText(espeak_ng_STATUS status) {
  // Zero-filled so that a status espeak-ng writes no message for decodes as an empty text.
  char text[512] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return Utf8ToWide(text);
}

// Whether the session looks like it can play sound: an ALSA playback device, or a PulseAudio
// or PipeWire server of the user. espeak-ng's own check opens lazily and does not tell.
bool MachineHasSoundDevice() {
  namespace fs = std::filesystem;
  // The checks run from cheapest to dearest, and the first one that holds returns.
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code ec;
    if (fs::exists(fs::path(runtime) / "pulse" / "native", ec) || fs::exists(fs::path(runtime) / "pipewire-0", ec))
      return true;
  }
  std::error_code ec;
  for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // ALSA names playback devices like "pcmC0D0p"; capture devices end in "c" and are skipped.
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}

// espeak-ng lists a voice's languages as (priority byte, name, NUL) pairs ending with a zero byte.
bool SpeaksMandarin(const espeak_VOICE& voice) {
  if (!voice.languages) return false;
  for (const char* p = voice.languages; *p != 0;) {
    // `p` points at the priority byte, so the name starts one byte later. For (priority, "cmn",
    // NUL), `p` moves on 1 + 3 + 1 = 5 bytes to the next pair, or to the closing zero byte.
    const std::string_view language(p + 1);
    if (language == "cmn") return true;
    p += 1 + language.size() + 1;
  }
  return false;
}

// -10..10 to words per minute: each step a tenth of a tripling, so -10 is a third of normal
// speed and 10 three times it, within what espeak-ng accepts.
int WordsPerMinute(int rate) {
  // For example, rate 5 gives normal × 3^0.5, about 1.73 times normal, and -10 gives a third.
  // Rates outside -10..10 count as the nearest end.
  const double wpm = espeakRATE_NORMAL * std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
  return std::clamp(static_cast<int>(std::lround(wpm)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

// Every espeak-ng failure of a parameter is reported as InvalidArgument, with espeak-ng's own
// message.
Status ParameterStatus(espeak_ng_STATUS status) {
  if (status == ENS_OK) return Ok();
  return MakeError(ErrorCode::InvalidArgument, StatusText(status));
}

}  // namespace

EspeakSpeechEngine::EspeakSpeechEngine(EspeakOptions options) : options_(std::move(options)) {
  EspeakSpeechEngine* none = nullptr;
  // Only the first object built while no other holds the slot becomes the owner. Any later object
  // stays inert and its Initialize is Refused.
  owner_ = g_engine.compare_exchange_strong(none, this);
}

EspeakSpeechEngine::~EspeakSpeechEngine() {
  if (!owner_) return;
  // Cancel comes before taking api_ so that a Speak in progress stops and releases the lock.
  // Otherwise the destructor would wait for the whole text.
  Cancel();
  std::lock_guard lock(api_);
  if (initialized_) espeak_SetSynthCallback(nullptr);
  g_engine.store(nullptr);
}

Status EspeakSpeechEngine::RequireInitialized() const {
  if (initialized_) return Ok();
  return MakeError(ErrorCode::Unavailable, u"语音引擎尚未启动");
}

Status EspeakSpeechEngine::Initialize() {
  if (!owner_) return MakeError(ErrorCode::Refused, u"已有另一个语音引擎在使用");
  std::lock_guard lock(api_);
  if (initialized_) return Ok();
  {
    std::lock_guard load(g_loadMutex);
    if (!g_loaded) {
      const std::string folder = WideToUtf8(options_.dataFolder);
      // A null path makes espeak-ng use its installed data.
      espeak_ng_InitializePath(folder.empty() ? nullptr : folder.c_str());
      espeak_ng_ERROR_CONTEXT context = nullptr;
      const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
      espeak_ng_ClearErrorContext(&context);
      if (status != ENS_OK)
        return MakeError(ErrorCode::Unavailable,
                         u"无法启动语音引擎（请安装 espeak-ng-data）：" + StatusText(status));
      g_loaded = true;
    }
  }

  // Either output mode is reported through device_, which the callback also reads to decide
  // whether to keep samples.
  device_ = false;
  if (options_.output != SpeechOutput::Memory &&
      (options_.output == SpeechOutput::Device || MachineHasSoundDevice())) {
    // With Device the sound device is always tried; with Automatic it is tried only when
    // MachineHasSoundDevice finds one. A failure falls through to synchronous output.
    device_ = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SPEAK_AUDIO, 0, nullptr) == ENS_OK;
  }
  if (!device_) {
    const espeak_ng_STATUS status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) return MakeError(ErrorCode::Unavailable, u"无法启动语音引擎：" + StatusText(status));
  }
  sampleRate_ = espeak_ng_GetSampleRate();
  // The lambda captures nothing, so it converts to the plain function pointer espeak-ng takes. It
  // reaches the engine only through g_engine.
  espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT*) -> int {
    EspeakSpeechEngine* engine = g_engine.load();
    if (!engine) return 0;
    if (samples && count > 0) {
      engine->synthesised_ += count;
      if (engine->options_.keepSamples && !engine->device_) engine->kept_.insert(engine->kept_.end(), samples, samples + count);
    }
    return engine->cancel_.load() ? 1 : 0;  // 1 stops the synthesis
  });

  voices_.clear();
  if (const espeak_VOICE** list = espeak_ListVoices(nullptr)) {
    for (; *list; ++list) {
      const espeak_VOICE& v = **list;
      if (!v.name || !v.identifier) continue;
      voices_.push_back({Utf8ToWide(v.name), v.identifier, SpeaksMandarin(v)});
    }
  }
  std::sort(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
    // Voices with the same name are ordered by identifier, so the order and the indices
    // SelectVoice takes are the same on every run.
    if (a.name != b.name) return NameLess(a.name, b.name);
    return a.identifier < b.identifier;
  });
  // An empty voice list leaves initialized_ false, so voices_ is never empty once initialized.
  if (voices_.empty()) return MakeError(ErrorCode::Unavailable, u"没有安装语音（请安装 espeak-ng-data）");

  selected_ = -1;
  const auto mandarin = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.mandarin; });
  // The first Mandarin voice in the sorted order is chosen. With none, or when setting it fails,
  // selected_ stays -1 and espeak-ng keeps its default voice.
  if (mandarin != voices_.end() && espeak_ng_SetVoiceByName(mandarin->identifier.c_str()) == ENS_OK)
    selected_ = static_cast<int>(mandarin - voices_.begin());
  espeak_ng_SetParameter(espeakRATE, espeakRATE_NORMAL, 0);
  espeak_ng_SetParameter(espeakVOLUME, 100, 0);
  initialized_ = true;
  return Ok();
}

std::vector<std::u16string> EspeakSpeechEngine::VoiceNames() {
  std::lock_guard lock(api_);
  std::vector<std::u16string> names;
  for (const Voice& v : voices_) names.push_back(v.name);
  return names;
}

Status EspeakSpeechEngine::SelectVoice(int index) {
  std::lock_guard lock(api_);
  if (Status s = RequireInitialized(); !s) return s;
  // Any index is clamped into the list: -3 selects voice 0, and an index past the end selects the
  // last voice.
  const int chosen = std::clamp(index, 0, static_cast<int>(voices_.size()) - 1);
  const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(voices_[chosen].identifier.c_str());
  if (status != ENS_OK) return MakeError(ErrorCode::Unavailable, StatusText(status));
  selected_ = chosen;
  return Ok();
}

int EspeakSpeechEngine::SelectedVoice() {
  std::lock_guard lock(api_);
  return selected_;
}

Status EspeakSpeechEngine::SetRate(int rate) {
  std::lock_guard lock(api_);
  if (Status s = RequireInitialized(); !s) return s;
  return ParameterStatus(espeak_ng_SetParameter(espeakRATE, WordsPerMinute(rate), 0));
}

Status EspeakSpeechEngine::SetVolume(int volume) {
  std::lock_guard lock(api_);
  if (Status s = RequireInitialized(); !s) return s;
  return ParameterStatus(espeak_ng_SetParameter(espeakVOLUME, std::clamp(volume, 0, 100), 0));
}

bool EspeakSpeechEngine::PlaysOnDevice() {
  std::lock_guard lock(api_);
  return device_;
}

std::int64_t EspeakSpeechEngine::LastSampleCount() {
  std::lock_guard lock(api_);
  return lastSamples_;
}

std::int64_t EspeakSpeechEngine::LastDurationMilliseconds() {
  std::lock_guard lock(api_);
  // Integer milliseconds rounded down: for example, 33075 samples at 22050 Hz give 1500.
  return sampleRate_ > 0 ? lastSamples_ * 1000 / sampleRate_ : 0;
}

std::vector<std::int16_t> EspeakSpeechEngine::LastSamples() {
  std::lock_guard lock(api_);
  return kept_;
}

int EspeakSpeechEngine::SampleRate() {
  std::lock_guard lock(api_);
  return sampleRate_;
}

Status EspeakSpeechEngine::Speak(std::u16string_view text) {
  std::lock_guard lock(api_);
  if (Status s = RequireInitialized(); !s) return s;
  {
    // A Cancel meant for an earlier text must not stop this one.
    std::lock_guard cancelLock(cancelMutex_);
    cancel_ = false;
  }
  // Reset before either path, so a text played on the device reports 0 samples.
  lastSamples_ = 0;
  kept_.clear();
  const std::string utf8 = WideToUtf8(text);
  return device_ ? SpeakOnDevice(utf8) : SpeakToMemory(utf8);
}

Status EspeakSpeechEngine::SpeakToMemory(const std::string& utf8) {
  const auto start = std::chrono::steady_clock::now();
  synthesised_ = 0;
  // Synchronous output: the synthesis runs here, handing the audio to the callback in pieces.
  const espeak_ERROR error =
      espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  // Read even on failure or cancellation, so the counts describe what was synthesised before the
  // stop.
  lastSamples_ = synthesised_.load();
  if (cancel_) return MakeError(ErrorCode::Cancelled, u"已停止朗读");
  if (error != EE_OK) return MakeError(ErrorCode::Unavailable, u"语音合成失败");
  if (!options_.pace) return Ok();
  // The deadline counts from before the synthesis, so the time spent synthesising is part of the
  // wait and not added to it.
  const auto duration = std::chrono::milliseconds(sampleRate_ > 0 ? lastSamples_ * 1000 / sampleRate_ : 0);
  if (WaitCancellable(start + duration)) return MakeError(ErrorCode::Cancelled, u"已停止朗读");
  return Ok();
}

Status EspeakSpeechEngine::SpeakOnDevice(const std::string& utf8) {
  // Playback output: espeak-ng queues the text and plays it on its own threads.
  const espeak_ERROR error =
      espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  if (error != EE_OK) return MakeError(ErrorCode::Unavailable, u"语音合成失败");
  while (espeak_IsPlaying()) {
    // Playback is checked every 20 ms. A Cancel wakes the wait at once, and espeak_Cancel then
    // stops the queued audio.
    if (WaitCancellable(std::chrono::steady_clock::now() + std::chrono::milliseconds(20))) {
      espeak_Cancel();
      return MakeError(ErrorCode::Cancelled, u"已停止朗读");
    }
  }
  return Ok();
}

bool EspeakSpeechEngine::WaitCancellable(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(cancelMutex_);
  // With a predicate, wait_until returns the flag's value at the deadline, so a Cancel that lands
  // just as time runs out still counts as cancelled.
  return cancelled_.wait_until(lock, deadline, [this] { return cancel_.load(); });
}

void EspeakSpeechEngine::Cancel() {
  {
    std::lock_guard lock(cancelMutex_);
    // Setting the flag under cancelMutex_ means a waiter cannot test it and then miss this
    // notification.
    cancel_ = true;
  }
  cancelled_.notify_all();
}

}  // namespace zerrin
