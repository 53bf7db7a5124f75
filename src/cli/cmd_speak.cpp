// zerrin speak CHAPTER.xml --out FILE.wav [--voice NAME] [--rate N]: the chapter read aloud
// into a WAV file (16-bit mono), in the same pieces as reading on the page; prints the length.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "document/chapter_file.h"
#include "platform/lazy_speech_engine.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "speech/piece_splitter.h"
#include "speech/speech_voice.h"

namespace zerrin::cli {
namespace {

// Appends the lowest `bytes` bytes of `value`, least significant first, as RIFF fields require;
// higher bytes are dropped. For example, 500 (0x01F4) with bytes 2 appends 0xF4, then 0x01.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes a 44-byte RIFF/WAVE header for 16-bit mono PCM, then the samples. The result is the
// stream's state after the last write, so it is false when the file could not be opened or any
// write failed.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string header = "RIFF";
  PutLittleEndian(header, 36 + dataBytes, 4);
  header += "WAVEfmt ";
  PutLittleEndian(header, 16, 4);
  PutLittleEndian(header, 1, 2);  // PCM
  PutLittleEndian(header, 1, 2);  // mono
  PutLittleEndian(header, static_cast<std::uint32_t>(sampleRate), 4);
  // The byte rate is two bytes per sample for one channel, so 22050 Hz gives 44100. It is followed
  // by a block size of 2 bytes and 16 bits per sample.
  PutLittleEndian(header, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  PutLittleEndian(header, 2, 2);
  PutLittleEndian(header, 16, 2);
  header += "data";
  PutLittleEndian(header, dataBytes, 4);
  std::ofstream file(path, std::ios::binary);
  file.write(header.data(), static_cast<std::streamsize>(header.size()));
  for (std::int16_t s : samples) {
    // Each sample goes out low byte first, whatever the host's byte order; -2 (0xFFFE) becomes
    // 0xFE, 0xFF.
    const char bytes[2] = {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
    file.write(bytes, 2);
  }
  return static_cast<bool>(file);
}

int Usage() {
  std::fprintf(stderr, "usage: zerrin speak CHAPTER.xml --out FILE.wav [--voice NAME] [--rate N]\n");
  return 2;
}

}  // namespace

int RunSpeak(const std::vector<std::string>& args, const std::u16string& /*programFolder*/) {
  std::string chapterPath, outPath, voiceName;
  int rate = 0;
  // Each option takes the next word as its value. An option with no value, an unknown option or a
  // second plain word ends in the usage message and status 2.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--out" && hasValue) {
      outPath = args[++i];
    } else if (a == "--voice" && hasValue) {
      voiceName = args[++i];
    } else if (a == "--rate" && hasValue) {
      try {
        // std::stoi throws on text without a leading number or out of int range, which also ends
        // in the usage message; any text after the digits is ignored.
        rate = std::stoi(args[++i]);
      } catch (...) {
        return Usage();
      }
    } else if (!a.starts_with("--") && chapterPath.empty()) {
      chapterPath = a;
    } else {
      return Usage();
    }
  }
  if (chapterPath.empty() || outPath.empty()) return Usage();

  const Result<LoadedChapter> loaded = ReadChapter(PathFromBytes(chapterPath), PageGeometry{});
  if (!loaded) return ReportChapterError(loaded.error(), chapterPath);

  // Memory output with samples kept is what lets LastSamples below read the audio of each Speak.
  LazySpeechEngine engine(EspeakOptions{.output = SpeechOutput::Memory, .pace = false, .keepSamples = true});
  CSpeechVoice voice(engine);
  if (!voice.Initialize()) {
    std::fprintf(stderr, "zerrin speak: %s\n", WideToUtf8(voice.initError()->message).c_str());
    return 1;
  }
  if (!voiceName.empty()) {
    const std::vector<std::u16string> names = voice.GetVoiceNames();
    const std::u16string wanted = Utf8ToWide(voiceName);
    int found = -1;
    for (std::size_t i = 0; i < names.size() && found < 0; ++i) {
      if (names[i] == wanted) found = static_cast<int>(i);
    }
    if (found < 0) {
      std::fprintf(stderr, "zerrin speak: no voice named \"%s\"\n", voiceName.c_str());
      return 1;
    }
    voice.SelectVoice(found);
  }
  voice.SetRate(rate);

  std::vector<std::int16_t> audio;
  int pieces = 0;
  // For each unit under the root, blocks with no first character are skipped, and pieces start at
  // the first block that has one. Each TakePiece resumes where the previous piece ended; an empty
  // piece or a null next ends the unit.
  for (chunk* unit = loaded->chapter.root->first; unit; unit = unit->next) {
    chunk* block = unit->first;
    while (block && !block->firstChar) block = block->next;
    for (Piece piece = TakePiece(block ? block->firstChar : nullptr); !piece.chars.empty(); piece = TakePiece(piece.next)) {
      voice.text = piece.text;
      if (Status spoken = voice.Speak(); !spoken) {
        std::fprintf(stderr, "zerrin speak: %s\n", WideToUtf8(spoken.error().message).c_str());
        return 1;
      }
      const std::vector<std::int16_t> samples = engine.LastSamples();
      audio.insert(audio.end(), samples.begin(), samples.end());
      ++pieces;
      if (!piece.next) break;
    }
  }
  const int sampleRate = engine.SampleRate();
  if (!WriteWav(outPath, audio, sampleRate)) {
    std::fprintf(stderr, "zerrin speak: cannot write %s\n", outPath.c_str());
    return 1;
  }
  // The length is samples divided by rate, so 44100 samples at 22050 Hz print 2.00 s; a zero rate
  // prints 0.
  const double seconds = sampleRate > 0 ? static_cast<double>(audio.size()) / sampleRate : 0.0;
  std::printf("pieces: %d\nduration: %.2f s\n", pieces, seconds);
  // The WAV is written even from a damaged chapter; only the exit status reports the damage.
  return DamagedChapterStatus(loaded->chapter.damaged, chapterPath);
}

}  // namespace zerrin::cli
