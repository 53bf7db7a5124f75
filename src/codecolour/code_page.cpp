/*
 * Builds the XHTML page of a chapter's code. CodePage writes the head, three line breaks and the
 * style part, then either every paragraph of the root or only the caret's code paragraph, and
 * closes the div, body and html. Paragraph text is gathered by walking the chunk tree in document
 * order. Code paragraphs are split at carriage returns and each line goes through ConvertCodeLine,
 * which may teach words new functions, so conversion order matters. WriteCodePage encodes the
 * finished page as UTF-8 and writes it atomically.
 */
#include "codecolour/code_page.h"

#include "codecolour/code_line.h"
#include "codecolour/html_text.h"
#include "document/chunk_ops.h"
#include "platform/product.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// The line break of the page. Written in its XML form so that the page is well-formed.
constexpr char16_t kBr[] = u"<br />";

// Calls `visit` for every character of `node` in document order.
template <class Visit>
void ForEachCharacter(const chunk& node, Visit&& visit) {
  // A node that holds characters is read through its own list; any other node is walked through
  // its children recursively.
  if (HoldsCharacters(node)) {
    for (const charItem* c = node.firstChar; c; c = c->next) visit(*c);
    return;
  }
  for (const chunk* child = node.first; child; child = NextChild(*child)) ForEachCharacter(*child, visit);
}

void AppendCharacter(std::u16string& text, const charItem& c) {
  // A nonzero low unit follows ch, so one character may add two UTF-16 units.
  text += c.ch;
  if (c.low != 0) text += c.low;
}

// The lines of a code paragraph. A carriage return ends a line; a line block without one (a
// wrap line on the page) runs on into the next block, so a long line stays one line.
std::vector<std::u16string> CodeLines(const chunk& paragraph) {
  std::vector<std::u16string> lines;
  std::u16string line;
  ForEachCharacter(paragraph, [&](const charItem& c) {
    if (c.ch == u'\r') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      AppendCharacter(line, c);
    }
  });
  // Only a non-empty remainder is kept: "a\r" gives just "a", while "a\r\rb" gives "a", "" and
  // "b".
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void AppendHead(std::u16string& page) {
  page += u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
          u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
          u"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"zh-cn\">"
          u"\n<head>\n\t\n\t  <meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />\n\t<title>";
  // The site name is escaped inside the title, but written as it stands inside the XML comment.
  AppendHtmlText(page, kProductSite);
  page += u"  c++2HTML</title>\n\t\n\t  <meta name=\"tarnwick\" content=\"#tarnwick#\" />\n"
          u"<!-- welcome to visit the tarnwick web ";
  page += kProductSite;
  page += u" -->\n\t</head><body><div>";
}

// One rule of the style sheet: ".NAME{color:#RRGGBB;FACE}" and a line break.
struct ClassRule {
  const char16_t* name;
  std::int32_t ColourSettings::*colour;
  const char16_t* face;
};

// Names match CodeClassName, so the spans' class attributes find these rules; several faces differ
// from InlineFormOf, for example selfFuc, bool, key and includePre carry no bold here.
constexpr ClassRule kClassRules[] = {
    {u"sysFunc", &ColourSettings::Fun, u"font-style:italic;font-weight:bold;"},
    {u"selfFuc", &ColourSettings::DFun, u""},
    {u"bool", &ColourSettings::TRUE, u""},
    {u"condition", &ColourSettings::Control, u"font-weight:bold;"},
    {u"key", &ColourSettings::Int, u""},
    {u"var", &ColourSettings::Var, u"font-style:italic;"},
    {u"Digit", &ColourSettings::Digit, u"font-weight:bold;"},
    {u"includePre", &ColourSettings::CText, u""},
    {u"operator_D", &ColourSettings::Dakuohao, u"font-weight:bold;"},
    {u"operator_X", &ColourSettings::Xiaokuohao, u"font-weight:bold;"},
};

void AppendStylePart(std::u16string& page, const ColourSettings& colours) {
  // Spans carry their own style in this mode, so no sheet is written, only four line breaks; the
  // sheet path writes three after the sheet.
  if (colours.CodePubMode == 3) {
    for (int i = 0; i < 4; ++i) page += kBr;
    return;
  }
  // Declarations are separated by a mix of \r\n and \n, both plain whitespace to CSS.
  page += u"<style\ntype=\"text/css\">\r\npre{\r\nborder:1px\nsolid #000;line-height:1;\r\ncolor:#";
  page += HtmlColour(colours.CText) + u";\r\n";
  // Only DrawBg 1 adds a background colour; any other value leaves the background unset.
  if (colours.DrawBg == 1) page += u"background-color:#" + HtmlColour(colours.CBg) + u";\r\n";
  page += u"font-size:16px;}";
  for (const ClassRule& rule : kClassRules) {
    page += u".";
    page += rule.name;
    page += u"{color:#" + HtmlColour(colours.*rule.colour) + u";" + rule.face + u"}\r\n";
  }
  page += u"</style>";
  for (int i = 0; i < 3; ++i) page += kBr;
}

void AppendParagraph(std::u16string& page, const chunk& paragraph, const ColourSettings& colours, CodeWordTables& words) {
  // Any nonzero code value marks a code paragraph.
  if (paragraph.code != 0) {
    page += CodeBlockHtml(paragraph, colours, words);
  } else {
    page += u"<p\nstyle=\"text-indent:2em;\">" + TextParagraphHtml(paragraph) + u"</p>";
  }
}

}  // namespace

std::u16string CodeBlockHtml(const chunk& paragraph, const ColourSettings& colours, CodeWordTables& words) {
  std::u16string html;
  // In CodePubMode 3 the pre carries the sheet's pre rule inline: border, line height, text
  // colour, optional background and font size.
  if (colours.CodePubMode == 3) {
    html += u"<pre\nstyle=\"line-height:1;border-style:solid;border-color:#000;border-width:1px;color:#" +
            HtmlColour(colours.CText) + u";";
    if (colours.DrawBg == 1) html += u"background-color:#" + HtmlColour(colours.CBg) + u";";
    html += u"font-size:16px;\">";
  } else {
    html += u"<pre>";
  }
  // One break before the lines, one after each line and one at the end: n lines give n + 2 breaks.
  html += kBr;
  for (const std::u16string& line : CodeLines(paragraph)) html += ConvertCodeLine(line, true, colours, words) + kBr;
  html += kBr;
  html += u"</pre>";
  return html;
}

std::u16string TextParagraphHtml(const chunk& paragraph) {
  std::u16string text;
  ForEachCharacter(paragraph, [&](const charItem& c) {
    if (c.ch != u'\r') AppendCharacter(text, c);
  });
  std::u16string html;
  AppendHtmlText(html, text);
  return html;
}

std::u16string CodePage(const chunk& root, const chunk* caretParagraph, const ColourSettings& colours, CodeWordTables& words) {
  std::u16string page;
  AppendHead(page);
  for (int i = 0; i < 3; ++i) page += kBr;
  AppendStylePart(page, colours);
  // CodeHtmlMode 1 writes the whole chapter; any other value writes at most the caret's paragraph,
  // and nothing when the caret is absent or in a text paragraph.
  if (colours.CodeHtmlMode == 1) {
    for (const chunk* p = root.first; p; p = NextChild(*p)) AppendParagraph(page, *p, colours, words);
  } else if (caretParagraph != nullptr && caretParagraph->code != 0) {
    page += CodeBlockHtml(*caretParagraph, colours, words);
  }
  page += kBr;
  page += kBr;
  // The div opened after the head is closed, so that the page is well-formed.
  page += u"</div></body></html>";
  return page;
}

std::u16string CodePagePath(std::u16string_view programFolder) { return std::u16string(programFolder) + u"code.html"; }

Status WriteCodePage(std::u16string_view path, std::u16string_view page) {
  // Any failure of WriteFileAtomic becomes a WriteFailed error naming the path.
  if (!WriteFileAtomic(path, WideToUtf8(page))) {
    return MakeError(ErrorCode::WriteFailed, u"无法写入文件 " + std::u16string(path));
  }
  return Ok();
}

}  // namespace zerrin
