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
  // Besides UTF-16 with its byte-order mark, reads UTF-8, the ANSI code page and UTF-16LE whose
  // mark was lost. A file that is no settings text (too large, see state_file.h; not text; no
  // section in its text, or no byte at all) gives an empty profile that is damaged(): Save() then
  // refuses to write over it, so the user's file is never replaced before it was set aside.
  explicit ProfileFile(std::u16string_view path);

  bool exists() const { return exists_; }
  bool damaged() const { return damaged_; }

  // The value of section/key with surrounding blanks removed, or nullopt when missing.
  std::optional<std::u16string> Get(std::u16string_view section, std::u16string_view key) const;
  std::u16string GetString(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) const;
  // Missing key: `fallback`; present: its leading decimal digits (no digits gives 0).
  int GetInt(std::u16string_view section, std::u16string_view key, int fallback) const;

  // Changes the profile in memory; Save() writes it.
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Atomic whole-file write; false when the file could not be written or is damaged (the old
  // one stays).
  bool Save() const;

  std::u16string Text() const;

 private:
  std::u16string path_;
  std::vector<std::u16string> lines_;
  bool exists_ = false;
  bool damaged_ = false;
};

// One-call forms in the manner of the platform's private-profile functions: each reads the file
// anew, and each write reads, changes and saves it at once.
std::u16string ReadProfileString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                                 std::u16string_view fallback);
int ReadProfileInt(std::u16string_view path, std::u16string_view section, std::u16string_view key, int fallback);
bool WriteProfileString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                        std::u16string_view value);

}  // namespace zerrin
