#pragma once
// A small library for the reader's tests: a program folder whose library holds one novel as a
// TXT file ("小说.txt", five chapters "第一章" .. "第五章", long enough to become a book).

#include <string>

#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin::testing {

inline const char16_t* const kChapterNumbers[] = {u"一", u"二", u"三", u"四", u"五"};

// Paragraphs of plain text, `units` code units in all.
inline std::u16string Prose(std::size_t units, unsigned seed) {
  static const std::u16string pool = W("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨露结为霜");
  std::u16string out;
  unsigned state = seed * 2654435761u + 7;
  while (out.size() < units) {
    for (int i = 0; i < 120; ++i) {
      state = state * 1103515245u + 12345u;
      out.push_back(pool[(state >> 16) % pool.size()]);
    }
    out += u"。\n";
  }
  return out;
}

// The novel's text: five chapters of about 5,000 units each.
inline std::u16string NovelText() {
  std::u16string text;
  for (unsigned i = 0; i < 5; ++i) text += u"第" + std::u16string(kChapterNumbers[i]) + u"章 故事\n" + Prose(5000, i + 1);
  return text;
}

// Writes the novel into `programFolder`'s library as UTF-8; returns its path.
inline std::u16string WriteNovel(const std::u16string& programFolder, std::u16string_view name = u"小说.txt") {
  const std::u16string path = programFolder + u"藏书库/" + std::u16string(name);
  CreateFolderPath(path);
  WriteFileAtomic(path, WideToUtf8(NovelText()));
  return path;
}

}  // namespace zerrin::testing
