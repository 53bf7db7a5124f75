#include "document/imported_chapter.h"

#include "document/chapter_storage.h"
#include "document/imported_chapter_xml.h"
#include "document/run_text.h"
#include "document/scramble.h"
#include "document/xml_cursor.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

bool IsLeadingBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

}  // namespace

std::u16string ImportedChapterXml(std::u16string_view text) {
  // The document is written out directly, exactly as CXmlCursor's writer makes it from
  // AddElement "Page" > "Body" > one paragraph "Chunk" (Type "R1") holding one block "Chunk" per
  // line: one element per line, CR LF line ends. Building it through the cursor, element by
  // element, cost more than scrambling and writing the file together.
  int lines = 0;
  std::u16string body;
  body.reserve(text.size() + text.size() / 4 + 64);
  std::size_t begin = 0;
  // Nearly every chapter holds nothing to escape; only when it does are its lines looked at.
  constexpr std::u16string_view kMarkup(u"[<>&\0", 5);
  const bool anyMarkup = FindFirstOf(text, kMarkup) != std::u16string_view::npos;
  while (begin < text.size()) {
    // A last line without a line feed is a line too; dropping it would lose the end of every
    // novel that does not end with a line break.
    const std::size_t lf = FindFirstOf(text, u"\n", begin);
    const std::size_t end = lf == std::u16string_view::npos ? text.size() : lf;
    std::u16string_view line = text.substr(begin, end - begin);
    begin = lf == std::u16string_view::npos ? text.size() : lf + 1;
    ++lines;
    // A carriage return ending a line is part of its line end (CRLF texts, and parts cut just
    // after one), so a line holding only one is blank and no line keeps one.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    while (!line.empty() && IsLeadingBlank(line.front())) line.remove_prefix(1);
    const std::size_t before = body.size();
    body += u"<Chunk Type=\"R1\">\r\n<Chunk>";
    const std::size_t textStart = body.size();
    if (!anyMarkup || line.find_first_of(kMarkup) == std::u16string_view::npos) {
      body += line;
    } else {
      body += CXmlCursor::Escape(EscapeUnmarkedText(line), false);
    }
    if (body.size() == textStart) {
      body.resize(before);  // nothing left of the line: no paragraph
      continue;
    }
    body += u"</Chunk>\r\n</Chunk>\r\n";
  }
  std::u16string xml = u"<Page>\r\n<Body Type=\"" + Format(u"C%d", lines) + u"\"";
  if (body.empty()) {
    xml += u"/>\r\n";
  } else {
    xml.reserve(xml.size() + body.size() + 32);
    xml += u">\r\n";
    xml += body;
    xml += u"</Body>\r\n";
  }
  xml += u"</Page>\r\n";
  return xml;
}

bool WriteImportedChapter(std::u16string_view path, std::u16string_view text) {
  return WriteChapterXml(path, ImportedChapterXml(text)).ok();
}

bool ImportedChapterFileBytes(std::u16string_view text, std::string& bytes) {
  return ScrambleToFileBytes(ImportedChapterXml(text), bytes);
}

}  // namespace zerrin
