#include "document/imported_chapter.h"

#include "document/chapter_storage.h"
#include "document/imported_chapter_xml.h"
#include "document/run_text.h"
#include "document/xml_cursor.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

bool IsLeadingBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

}  // namespace

std::u16string ImportedChapterXml(std::u16string_view text) {
  CXmlCursor xml;
  xml.AddElement(u"Page");
  xml.EnterElement();
  xml.AddElement(u"Body");
  xml.EnterElement();
  int lines = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t lf = text.find(u'\n', begin);
    // A last line without a line feed is a line too; dropping it would lose the end of every
    // novel that does not end with a line break.
    const std::size_t end = lf == std::u16string_view::npos ? text.size() : lf;
    std::u16string_view line = text.substr(begin, end - begin);
    begin = lf == std::u16string_view::npos ? text.size() : lf + 1;
    ++lines;
    // A carriage return ending a line is part of its line end (CRLF texts, and parts cut just
    // after one), so a line holding only one is blank and no line keeps one.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    while (!line.empty() && IsLeadingBlank(line.front())) line.remove_prefix(1);
    const std::u16string stored = EscapeUnmarkedText(line);
    if (stored.empty()) continue;
    xml.AddElement(u"Chunk");
    xml.SetAttribute(u"Type", u"R1");
    xml.EnterElement();
    xml.AddElement(u"Chunk");
    xml.SetElementText(stored);
    xml.LeaveElement();
  }
  xml.LeaveElement();
  xml.SetAttribute(u"Type", Format(u"C%d", lines));
  xml.LeaveElement();
  return xml.GetDocument();
}

bool WriteImportedChapter(std::u16string_view path, std::u16string_view text) {
  return WriteChapterXml(path, ImportedChapterXml(text)).ok();
}

}  // namespace zerrin
