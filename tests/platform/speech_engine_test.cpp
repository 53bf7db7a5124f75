// EspeakSpeechEngine synthesising into memory (no sound device on test machines).

#include "platform/espeak_speech_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>

#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
using Clock = std::chrono::steady_clock;

std::int64_t MillisecondsSince(Clock::time_point start) {
  // The steady clock keeps wall-clock changes out of the measured time.
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class SpeechEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Status s = engine_.Initialize();
    ASSERT_TRUE(s) << WideToUtf8(s.error().message);
    // With memory output no sound device is needed, so any waiting inside Speak comes from the
    // engine itself.
    ASSERT_FALSE(engine_.PlaysOnDevice());
  }
  EspeakSpeechEngine engine_{{.output = SpeechOutput::Memory}};
};

TEST_F(SpeechEngineTest, VoicesAreListedSortedWithMandarinSelected) {
  const std::vector<std::u16string> names = engine_.VoiceNames();
  ASSERT_GT(names.size(), 1u);
  // The list must be in NameLess order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) { return NameLess(a, b); }));
  const int selected = engine_.SelectedVoice();
  ASSERT_GE(selected, 0);
  // The index chosen by default must lie within the list and name a Mandarin voice.
  EXPECT_NE(names[selected].find(u"Mandarin"), std::u16string::npos) << WideToUtf8(names[selected]);
}

TEST_F(SpeechEngineTest, SelectingOutsideTheListTakesTheNearestEnd) {
  const int last = static_cast<int>(engine_.VoiceNames().size()) - 1;
  const struct {
    int asked, selected;
  } cases[] = {{-1, 0}, {-100, 0}, {0, 0}, {1, 1}, {last, last}, {last + 1, last}, {1'000'000, last}};
  for (const auto& c : cases) {
    EXPECT_TRUE(engine_.SelectVoice(c.asked));
    EXPECT_EQ(engine_.SelectedVoice(), c.selected) << "asked " << c.asked;
  }
}

TEST_F(SpeechEngineTest, SpeakReturnsAfterTheSynthesisedDuration) {
  const auto start = Clock::now();
  const Status s = engine_.Speak(u"你好，世界");
  const std::int64_t elapsed = MillisecondsSince(start);
  ASSERT_TRUE(s) << WideToUtf8(s.error().message);
  EXPECT_GT(engine_.LastSampleCount(), 0);
  const std::int64_t duration = engine_.LastDurationMilliseconds();
  EXPECT_GT(duration, 100);
  // Speak must take at least 80% of the audio's length: for a duration of 1500 ms, that is at
  // least 1200 ms.
  EXPECT_GE(elapsed, duration * 8 / 10);
}

TEST_F(SpeechEngineTest, FasterRateShortensTheSpeech) {
  const std::u16string text = u"春眠不觉晓，处处闻啼鸟。";
  ASSERT_TRUE(engine_.SetVolume(0));  // volume changes the samples, not their number
  ASSERT_TRUE(engine_.SetRate(10));
  ASSERT_TRUE(engine_.Speak(text));
  const std::int64_t fast = engine_.LastSampleCount();
  ASSERT_TRUE(engine_.SetRate(0));
  ASSERT_TRUE(engine_.Speak(text));
  const std::int64_t normal = engine_.LastSampleCount();
  // A rate of 10 must more than halve the sample count: if normal speed gives 100000 samples, fast
  // speed must give fewer than 50000.
  EXPECT_LT(fast * 2, normal);
}

TEST_F(SpeechEngineTest, CancelFromAnotherThreadStopsSpeakEarly) {
  std::u16string text;
  for (int i = 0; i < 30; ++i) text += u"床前明月光，疑是地上霜。";  // about a minute of speech
  const auto start = Clock::now();
  std::future<Status> spoken = std::async(std::launch::async, [&] { return engine_.Speak(text); });
  // Keep asking until Speak has begun and seen it; a Cancel before it starts is dropped.
  while (spoken.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) engine_.Cancel();
  const Status s = spoken.get();
  const std::int64_t elapsed = MillisecondsSince(start);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::Cancelled);
  // Well under the minute the full text would take.
  EXPECT_LT(elapsed, 5000);

  engine_.Cancel();  // with nothing running: forgotten, not held for the next text
  EXPECT_TRUE(engine_.Speak(u"好"));
}

TEST_F(SpeechEngineTest, OnlyOneEngineAtATime) {
  EspeakSpeechEngine second({.output = SpeechOutput::Memory});
  const Status s = second.Initialize();
  // A second engine in the same process is refused while the first one exists.
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().code, ErrorCode::Refused);
  EXPECT_TRUE(engine_.Speak(u"好"));  // the first is untouched
}

TEST(SpeechEngineDataTest, MissingVoiceDataIsUnavailableWithAMessage) {
  // espeak-ng is loaded once per process, so this runs in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool right = false;
        {  // std::exit skips destructors: the folder must be gone before it
          test::TempFolder empty("zerrin_no_voices");
          EspeakSpeechEngine engine({.output = SpeechOutput::Memory, .dataFolder = empty.folder()});
          const Status s = engine.Initialize();
          right = !s && s.error().code == ErrorCode::Unavailable && !s.error().message.empty();
        }
        std::exit(right ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zerrin
