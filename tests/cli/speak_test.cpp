// zerrin speak: a chapter of a novel read into a WAV file by the real engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/imported_chapter.h"
#include "platform/code_page.h"
#include "platform/wide_string.h"
#include "run_zerrin.h"
#include "support/generated_story.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

// Holds the header fields. seconds() divides the data size by the byte rate; for example, 16-bit
// mono at 16000 Hz is 32000 bytes a second, so 64000 data bytes give 2 seconds. A zero sample rate
// gives 0 instead of dividing by zero.
struct Wav {
  int channels = 0, bits = 0, sampleRate = 0;
  std::size_t dataBytes = 0;
  double seconds() const { return sampleRate ? static_cast<double>(dataBytes) / (sampleRate * channels * bits / 8) : 0; }
};

std::uint32_t Le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Reads `bytes` bytes starting at `at` as a little-endian value, taking the highest byte first.
  // The bytes 0x10 0x27 give 0x2710, which is 10000.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// Reads a canonical PCM WAV file; nullopt when it is not one.
std::optional<Wav> ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields are checked at their fixed offsets in the 44-byte canonical header.
  if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0 || s.compare(36, 4, "data") != 0)
    return std::nullopt;
  // The RIFF size must equal the file size minus 8, the format tag must be 1 (PCM), and the data
  // chunk must fill everything after the header, so any extra chunk fails the check.
  if (Le(s, 4, 4) != s.size() - 8 || Le(s, 20, 2) != 1 || Le(s, 40, 4) != s.size() - 44) return std::nullopt;
  return Wav{static_cast<int>(Le(s, 22, 2)), static_cast<int>(Le(s, 34, 2)), static_cast<int>(Le(s, 24, 4)), s.size() - 44};
}

// A chapter of prose, `units` code units of it, as a chapter file.
std::u16string FirstChapter(const test::TempFolder& folder, std::u16string_view name, std::size_t units) {
  const std::u16string path = folder.File(name);
  // EXPECT rather than ASSERT, because the helper returns a value. The substr keeps exactly
  // `units` code units of story after the heading.
  EXPECT_TRUE(WriteImportedChapter(path, u"第一回\n" + test::GeneratedStory(units).substr(0, units)));
  return path;
}

// zerrin with the test's own program folder.
test::Outcome Speak(const test::TempFolder& folder, const std::string& args) {
  return test::Zerrin("--folder '" + folder.path().string() + "' speak " + args);
}

double PrintedSeconds(const std::string& out) {
  const std::size_t at = out.find("duration: ");
  // The offset 10 skips "duration: ". atof stops at the first character that is not part of a
  // number, and -1 marks a missing line.
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + 10);
}

TEST(SpeakCommand, ReadsAChapterIntoAWavFileOfProportionalLength) {
  test::TempFolder folder("zerrin_speak");
  // At 400 and 200 units, the whole chapter should take about twice as long to speak as the half.
  const std::u16string whole = FirstChapter(folder, u"whole.xml", 400);
  const std::u16string half = FirstChapter(folder, u"half.xml", 200);

  const test::Outcome a = Speak(folder, "'" + WideToUtf8(whole) + "' --out '" + (folder.path() / "whole.wav").string() + "'");
  ASSERT_EQ(a.status, 0) << a.out;
  const test::Outcome b = Speak(folder, "'" + WideToUtf8(half) + "' --out '" + (folder.path() / "half.wav").string() + "'");
  ASSERT_EQ(b.status, 0) << b.out;

  const std::optional<Wav> wavA = ReadWav(folder.path() / "whole.wav");
  const std::optional<Wav> wavB = ReadWav(folder.path() / "half.wav");
  ASSERT_TRUE(wavA && wavB);
  EXPECT_EQ(wavA->channels, 1);
  EXPECT_EQ(wavA->bits, 16);
  // The duration zerrin prints must agree with the length of the file it wrote to within 0.01 s.
  EXPECT_NEAR(PrintedSeconds(a.out), wavA->seconds(), 0.01);
  // Mandarin at the normal rate: a few ideographs a second.
  EXPECT_GT(wavA->seconds(), 400 / 10.0);
  EXPECT_LT(wavA->seconds(), 400 / 1.5);
  // The ratio is expected near 2; the band from 1.6 to 2.4 allows for differences in pauses and
  // rounding.
  const double ratio = wavA->seconds() / wavB->seconds();
  EXPECT_GT(ratio, 1.6);
  EXPECT_LT(ratio, 2.4);

  // A faster rate gives a shorter file.
  const test::Outcome fast =
      Speak(folder, "'" + WideToUtf8(half) + "' --rate 8 --out '" + (folder.path() / "fast.wav").string() + "'");
  ASSERT_EQ(fast.status, 0) << fast.out;
  // Rate 8 must cut the half chapter by at least a fifth.
  EXPECT_LT(ReadWav(folder.path() / "fast.wav")->seconds(), wavB->seconds() * 0.8);
}

TEST(SpeakCommand, RefusesWhatItCannotDo) {
  test::TempFolder folder("zerrin_speak");
  const std::u16string chapter = FirstChapter(folder, u"c.xml", 20);
  EXPECT_EQ(Speak(folder, "'" + WideToUtf8(chapter) + "'").status, 2) << "no --out";
  const test::Outcome voice =
      Speak(folder, "'" + WideToUtf8(chapter) + "' --voice NoSuchVoice --out '" + (folder.path() / "x.wav").string() + "'");
  // An unknown voice exits 1 and names the voice. It also must not leave a partly written WAV file
  // behind.
  EXPECT_EQ(voice.status, 1);
  EXPECT_NE(voice.out.find("NoSuchVoice"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.wav"));
  // A chapter file that does not exist exits 1, not the usage status 2.
  EXPECT_EQ(Speak(folder, "'" + (folder.path() / "none.xml").string() + "' --out '" + (folder.path() / "y.wav").string() + "'").status, 1);
}

}  // namespace
}  // namespace zerrin
