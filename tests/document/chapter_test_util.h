#pragma once
// Helpers shared by the chapter tests: a fresh temporary folder and chapter-tree inspection.

#include <filesystem>
#include <string>

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin::test {

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zerrin-doc-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::u16string File(const char* name) const { return FromPath(path_ / name); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every paragraph as its blocks' texts, blocks separated by '|', paragraphs by '\n'; carriage
// returns shown as '$'.
inline std::u16string Outline(const chunk& root) {
  std::u16string out;
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    if (!out.empty()) out += u'\n';
    for (const chunk* b = p->first; b; b = NextChild(*b)) {
      if (b != p->first) out += u'|';
      for (const charItem* c = b->firstChar; c; c = c->next) {
        out += c->ch == u'\r' ? u'$' : c->ch;
        if (c->low) out += c->low;
      }
    }
  }
  return out;
}

// The marks of every character in reading order, as "f,t " pairs.
inline std::string Marks(const chunk& root) {
  std::string out;
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    for (const chunk* b = p->first; b; b = NextChild(*b)) {
      for (const charItem* c = b->firstChar; c; c = c->next) {
        out += std::to_string(c->fMark) + "," + std::to_string(c->tMark) + " ";
      }
    }
  }
  return out;
}

}  // namespace zerrin::test
