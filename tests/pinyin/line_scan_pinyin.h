#pragma once
// The straightforward reader of the pinyin table that PinyinLookup must agree with: the file
// stays open, and every lookup seeks back to the U+4E00 line and reads forward with a 64-byte
// line buffer, one line per code point. Kept as the reference for tests and the benchmark.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zerrin::test {

class LineScanPinyin {
 public:
  explicit LineScanPinyin(const std::string& path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return;
    char line[64];
    for (;;) {
      const long position = std::ftell(file_);
      if (!std::fgets(line, sizeof line, file_)) break;
      if (LeadingHex(line) == 0x4E00) {
        offset_ = position;
        return;
      }
    }
    std::fclose(file_);
    file_ = nullptr;
  }
  ~LineScanPinyin() {
    if (file_) std::fclose(file_);
  }
  LineScanPinyin(const LineScanPinyin&) = delete;
  LineScanPinyin& operator=(const LineScanPinyin&) = delete;

  bool ok() const { return file_ != nullptr; }

  std::optional<std::vector<std::string>> GetReadings(char16_t c) {
    if (c < 0x4E00 || c > 0x9FA5) return std::vector<std::string>{std::string(1, static_cast<char>(c & 0xFF))};
    if (!file_) return std::nullopt;
    std::fseek(file_, offset_, SEEK_SET);
    char line[64];
    for (int skip = c - 0x4E00; skip >= 0; --skip)
      if (!std::fgets(line, sizeof line, file_)) return std::nullopt;
    if (LeadingHex(line) != c) return std::nullopt;
    std::vector<std::string> readings;
    std::string run;
    const std::size_t length = std::strlen(line);
    for (std::size_t i = 4; i <= length; ++i) {
      const char ch = i < length ? line[i] : '\0';
      if (ch >= 'a' && ch <= 'z') {
        run += ch;
        continue;
      }
      bool known = false;
      for (const std::string& r : readings) known = known || r == run;
      if (!run.empty() && !known) readings.push_back(run);
      run.clear();
    }
    return readings;
  }

  std::string ToPinyin(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
      const auto readings = GetReadings(c);
      if (readings && !readings->empty() && !(*readings)[0].empty() && (*readings)[0][0] != '\0')
        out += (*readings)[0];
    }
    return out;
  }

 private:
  static unsigned long LeadingHex(const char* line) {
    unsigned long value = 0;
    for (const char* p = line; std::isxdigit(static_cast<unsigned char>(*p)); ++p)
      value = value * 16 + (std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : (*p | 0x20) - 'a' + 10);
    return value;
  }

  std::FILE* file_ = nullptr;
  long offset_ = 0;
};

}  // namespace zerrin::test
