// The voice over the real espeak-ng engine, synthesising into memory (no sound device).
#include "speech/speech_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/espeak_speech_engine.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

TEST(SpeechVoiceOnEspeak, SpeaksMandarinIntoMemory) {
  // Memory output with keepSamples set lets LastSamples hand back the audio of the last Speak
  // without any sound device.
  EspeakSpeechEngine engine(EspeakOptions{.output = SpeechOutput::Memory, .pace = false, .keepSamples = true});
  CSpeechVoice voice(engine);
  ASSERT_TRUE(voice.Initialize()) << (voice.initError() ? WideToUtf8(voice.initError()->message) : "");
  EXPECT_EQ(voice.rate(), 0);
  EXPECT_EQ(voice.volume(), 100);

  const std::vector<std::u16string> names = voice.GetVoiceNames();
  ASSERT_FALSE(names.empty());
  const int selected = engine.SelectedVoice();
  ASSERT_GE(selected, 0) << "a Mandarin voice is installed and chosen by default";
  EXPECT_NE(names[selected].find(u"Mandarin"), std::u16string::npos);

  voice.text = u"你好，世界。";
  ASSERT_TRUE(voice.Speak());
  const std::vector<std::int16_t> samples = engine.LastSamples();
  // The duration is the sample count over the sample rate; for example, 24000 samples at 16000 per
  // second give 1.5 seconds.
  const double seconds = static_cast<double>(samples.size()) / engine.SampleRate();
  EXPECT_GT(seconds, 0.5);
  EXPECT_LT(seconds, 5.0);
  // The comparison uses absolute values, so a large negative sample also counts as loud.
  const auto loudest = std::max_element(samples.begin(), samples.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
  ASSERT_NE(loudest, samples.end());
  EXPECT_GT(std::abs(*loudest), 1000) << "the audio is not silence";

  // A position past the list selects the last voice.
  voice.SelectVoice(static_cast<int>(names.size()) + 5);
  // An index past the end is clamped to the last voice.
  EXPECT_EQ(engine.SelectedVoice(), static_cast<int>(names.size()) - 1);
}

}  // namespace
}  // namespace zerrin
