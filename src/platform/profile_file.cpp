#include "platform/profile_file.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/state_file.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::u16string_view Trim(std::u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

// The section name of a "[name]" line, or nullopt for other lines.
std::optional<std::u16string_view> SectionOf(std::u16string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != u'[') return std::nullopt;
  const std::size_t close = line.find(u']');
  if (close == std::u16string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nullopt for comments and other lines.
std::optional<std::u16string_view> KeyOf(std::u16string_view line) {
  const std::u16string_view t = Trim(line);
  if (t.empty() || t.front() == u';') return std::nullopt;
  const std::size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

// UTF-16LE without a byte-order mark shows as a NUL in (nearly) every second byte: the keys and
// section names are ASCII. Text in any 8-bit encoding has no NUL at all.
bool LooksLikeBomlessUtf16Le(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
  std::size_t highNuls = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == '\0' && bytes[i + 1] == '\0') return false;
    highNuls += bytes[i + 1] == '\0';
  }
  return highNuls * 2 >= bytes.size() / 2;
}

// The text of the file, or nullopt when the bytes are no text: UTF-16 cut off in the middle of a
// unit, undecodable bytes, control characters.
std::optional<std::u16string> DecodeProfile(std::string_view bytes) {
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    text = DecodeText(bytes.substr(2), CodePage::Utf16LE);
  } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
             static_cast<unsigned char>(bytes[1]) == 0xFF) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    text = DecodeText(bytes.substr(2), CodePage::Utf16BE);
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    text = DecodeText(bytes.substr(3), CodePage::Utf8);
  } else if (LooksLikeBomlessUtf16Le(bytes)) {
    text = DecodeText(bytes, CodePage::Utf16LE);
  } else {
    text = DecodeText(bytes, IsValidUtf8(bytes) ? CodePage::Utf8 : CodePage::Ansi);
  }
  for (const char16_t c : text)
    if ((c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c == 0x7F || c == 0xFFFD) return std::nullopt;
  return text;
}

}  // namespace

ProfileFile::ProfileFile(std::u16string_view path) : path_(path) {
  const StateFileBytes file = ReadStateFile(path);
  if (file.kind == StateFileBytes::Kind::Missing) return;
  exists_ = true;
  const std::optional<std::u16string> decoded =
      file.kind == StateFileBytes::Kind::Read ? DecodeProfile(file.bytes) : std::nullopt;
  if (!decoded) {
    damaged_ = true;
    return;
  }
  const std::u16string& text = *decoded;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = end + 1;
  }
  // Settings live in sections: text without any is some other file. An empty file is one cut
  // off before its first byte; a mark alone is what saving an empty profile writes.
  const bool someText = std::any_of(lines_.begin(), lines_.end(), [](const std::u16string& line) { return !Trim(line).empty(); });
  const bool someSection = std::any_of(lines_.begin(), lines_.end(), [](const std::u16string& line) { return SectionOf(line).has_value(); });
  if (file.bytes.empty() || (someText && !someSection)) {
    lines_.clear();
    damaged_ = true;
  }
}

std::optional<std::u16string> ProfileFile::Get(std::u16string_view section, std::u16string_view key) const {
  bool inSection = false;
  for (const auto& line : lines_) {
    if (auto s = SectionOf(line)) {
      inSection = SameName(*s, section);
      continue;
    }
    if (!inSection) continue;
    if (auto k = KeyOf(line); k && SameName(*k, key)) {
      std::u16string_view value = Trim(std::u16string_view(line).substr(line.find(u'=') + 1));
      if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      return std::u16string(value);
    }
  }
  return std::nullopt;
}

std::u16string ProfileFile::GetString(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view fallback) const {
  auto v = Get(section, key);
  return v ? *v : std::u16string(fallback);
}

int ProfileFile::GetInt(std::u16string_view section, std::u16string_view key, int fallback) const {
  auto v = Get(section, key);
  return v ? WideToInt(*v) : fallback;
}

void ProfileFile::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  std::u16string entry = std::u16string(key) + u"=" + std::u16string(value);
  bool inSection = false;
  std::size_t insertAt = std::u16string::npos;  // after the last key line of the section
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = SectionOf(lines_[i])) {
      if (inSection) break;
      inSection = SameName(*s, section);
      if (inSection) insertAt = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (auto k = KeyOf(lines_[i])) {
      if (SameName(*k, key)) {
        // Keep the key as the file spells it; only the value changes.
        lines_[i] = std::u16string(*k) + u"=" + std::u16string(value);
        return;
      }
      insertAt = i + 1;
    }
  }
  if (insertAt != std::u16string::npos) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    return;
  }
  std::u16string header(1, u'[');
  header.append(section).push_back(u']');
  lines_.push_back(std::move(header));
  lines_.push_back(std::move(entry));
}

std::u16string ProfileFile::Text() const {
  std::u16string text;
  for (const auto& line : lines_) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

bool ProfileFile::Save() const {
  if (damaged_) return false;
  std::string bytes = "\xFF\xFE";
  bytes += EncodeText(Text(), CodePage::Utf16LE);
  return WriteFileAtomic(path_, bytes);
}

std::u16string ReadProfileString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                                 std::u16string_view fallback) {
  return ProfileFile(path).GetString(section, key, fallback);
}

int ReadProfileInt(std::u16string_view path, std::u16string_view section, std::u16string_view key, int fallback) {
  return ProfileFile(path).GetInt(section, key, fallback);
}

bool WriteProfileString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                        std::u16string_view value) {
  ProfileFile file(path);
  file.Set(section, key, value);
  return file.Save();
}

}  // namespace zerrin
