#pragma once
// Small libraries of chapter files and a pinyin table for the publishing tests.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/chapter_storage.h"
#include "document/xml_cursor.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin::test {

// A chapter file as this program writes it: no "PublishStatus" unless `publishStatus` is given;
// one paragraph per text.
inline void WriteChapter(const std::filesystem::path& file, const std::vector<std::u16string>& paragraphs,
                         const std::u16string& publishStatus = {}) {
  std::filesystem::create_directories(file.parent_path());
  std::u16string xml = u"<Page";
  if (!publishStatus.empty()) xml += u" PublishStatus=\"" + publishStatus + u"\"";
  xml += u"><Body Type=\"R1\">";
  for (const std::u16string& p : paragraphs)
    xml += u"<Chunk Type=\"R1\"><Chunk>" + CXmlCursor::Escape(p, false) + u"\r</Chunk></Chunk>";
  xml += u"</Body></Page>";
  if (!WriteChapterXml(FromPath(file), xml)) throw std::runtime_error("could not write a chapter");
}

// A pinyin table for U+4E00..U+9FA5 in which every character reads "x" except those given.
inline std::filesystem::path WritePinyinTable(const std::filesystem::path& file,
                                              const std::map<char16_t, std::string>& readings) {
  std::string text = "# test table\n";
  for (char32_t cp = 0x4E00; cp <= 0x9FA5; ++cp) {
    char line[64];
    const auto found = readings.find(static_cast<char16_t>(cp));
    std::snprintf(line, sizeof line, "%X\t%s\n", static_cast<unsigned>(cp),
                  found == readings.end() ? "x1" : found->second.c_str());
    text += line;
  }
  std::filesystem::create_directories(file.parent_path());
  if (!WriteFileAtomic(FromPath(file), text)) throw std::runtime_error("could not write the pinyin table");
  return file;
}

// Readings of the characters the tests name their folders with.
inline const std::map<char16_t, std::string>& TestReadings() {
  static const std::map<char16_t, std::string> readings = {
      {u'书', "shu1"}, {u'甲', "jia3"}, {u'乙', "yi3"}, {u'第', "di4"}, {u'一', "yi1"}, {u'卷', "juan4"},
      {u'唐', "tang2"}, {u'诗', "shi1"}, {u'词', "ci2"}, {u'默', "mo4"}, {u'认', "ren4"}, {u'顶', "ding3"},
      {u'层', "ceng2"}};
  return readings;
}

}  // namespace zerrin::test
