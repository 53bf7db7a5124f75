#pragma once
// The settings file format: an INI file stored as UTF-16LE with a byte-order mark.
// Sections and keys match without regard to ASCII case. Writing one key rewrites only that
// line (or adds it); every other section, key, comment and blank line stays as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

class ProfileFile final {
 public:
  // Reads `path`; a missing or unreadable file gives an empty profile (exists() is false).
  explicit ProfileFile(std::u16string_view path);

  bool exists() const { return exists_; }

  // The value of section/key with surrounding blanks removed, or nullopt when missing.
  std::optional<std::u16string> Get(std::u16string_view section, std::u16string_view key) const;
  std::u16string GetString(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) const;
  // Missing key: `fallback`; present: its leading decimal digits (no digits gives 0).
  int GetInt(std::u16string_view section, std::u16string_view key, int fallback) const;

  // Changes the profile in memory; Save() writes it.
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Atomic whole-file write; false when the file could not be written (the old one stays).
  bool Save() const;

  std::u16string Text() const;

 private:
  std::u16string path_;
  std::vector<std::u16string> lines_;
  bool exists_ = false;
};

// One-call forms in the manner of the platform's private-profile functions: each reads the file
// anew, and each write reads, changes and saves it at once.
std::u16string ReadProfileString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                                 std::u16string_view fallback);
int ReadProfileInt(std::u16string_view path, std::u16string_view section, std::u16string_view key, int fallback);
bool WriteProfileString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                        std::u16string_view value);

}  // namespace zerrin
