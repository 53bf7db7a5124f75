/*
 * Converts one scanned code line to HTML, wrapping each classified token in a span. CodeSpanOpen
 * chooses between a class attribute naming a style-sheet rule and, in CodePubMode 3, an inline
 * style made from InlineFormOf's pointer into ColourSettings and its face text. ConvertCodeLine
 * writes each token's leading blanks and then its text, escaping both through AppendHtmlText.
 */
#include "codecolour/code_line.h"

#include "codecolour/code_scanner.h"
#include "codecolour/html_text.h"

namespace zerrin {
namespace {

constexpr char16_t kBold[] = u"font-weight:bold;";

// The colour setting and the face of each class in the inline form.
struct InlineForm {
  // Pointer to the ColourSettings member that holds this class's colour, read as colours.*colour.
  std::int32_t ColourSettings::*colour;
  const char16_t* face;
};

// Plain falls through to CText with an empty face.
InlineForm InlineFormOf(CodeClass cls) {
  switch (cls) {
    case CodeClass::SysFuncCall: return {&ColourSettings::Fun, u"font-style:italic;font-weight:bold;"};
    case CodeClass::SysFunc: return {&ColourSettings::Fun, u"font-weight:bold;font-style:italic;"};
    case CodeClass::SelfFunc: return {&ColourSettings::DFun, kBold};
    case CodeClass::Bool: return {&ColourSettings::TRUE, kBold};
    case CodeClass::Condition: return {&ColourSettings::Control, kBold};
    case CodeClass::Key: return {&ColourSettings::Int, kBold};
    case CodeClass::Var: return {&ColourSettings::Var, u"font-style:italic;"};
    case CodeClass::Digit: return {&ColourSettings::Digit, kBold};
    case CodeClass::Include: return {&ColourSettings::CText, kBold};
    case CodeClass::OperatorD: return {&ColourSettings::Dakuohao, kBold};
    case CodeClass::OperatorX: return {&ColourSettings::Xiaokuohao, kBold};
    case CodeClass::Plain: break;
  }
  return {&ColourSettings::CText, u""};
}

}  // namespace

// SysFuncCall and SysFunc share one class name, so both use the sysFunc rule; Plain gives an empty
// view.
std::u16string_view CodeClassName(CodeClass cls) {
  switch (cls) {
    case CodeClass::SysFuncCall:
    case CodeClass::SysFunc: return u"sysFunc";
    case CodeClass::SelfFunc: return u"selfFuc";
    case CodeClass::Bool: return u"bool";
    case CodeClass::Condition: return u"condition";
    case CodeClass::Key: return u"key";
    case CodeClass::Var: return u"var";
    case CodeClass::Digit: return u"Digit";
    case CodeClass::Include: return u"includePre";
    case CodeClass::OperatorD: return u"operator_D";
    case CodeClass::OperatorX: return u"operator_X";
    case CodeClass::Plain: break;
  }
  return {};
}

std::u16string CodeSpanOpen(CodeClass cls, const ColourSettings& colours) {
  // The line feed after "<span" is whitespace inside the tag, separating the attribute from the
  // element name.
  std::u16string tag = u"<span\n";
  if (colours.CodePubMode == 3) {
    // The value is quoted so that the page stays well-formed XHTML.
    const InlineForm form = InlineFormOf(cls);
    // For Var this gives style="color:#" + HtmlColour(Var) + ";font-style:italic;", the face
    // appended after the colour's semicolon.
    tag += u"style=\"color:#" + HtmlColour(colours.*form.colour) + u";" + form.face + u"\">";
  } else {
    tag += u"class=\"";
    tag += CodeClassName(cls);
    tag += u"\">";
  }
  return tag;
}

std::u16string ConvertCodeLine(std::u16string_view line, bool nbsp, const ColourSettings& colours, CodeWordTables& words) {
  std::u16string html;
  for (const CodeToken& token : ScanCodeLine(line, words)) {
    // Leading characters go one at a time so that, with nbsp, each space becomes its own &#160;
    // while tabs and other blanks are escaped as text.
    for (char16_t c : token.lead) {
      if (nbsp && c == u' ') {
        html += u"&#160;";
      } else {
        AppendHtmlText(html, std::u16string_view(&c, 1));
      }
    }
    // Plain tokens get no span, including the final blanks-only token whose text is empty.
    if (token.cls == CodeClass::Plain) {
      AppendHtmlText(html, token.text);
    } else {
      html += CodeSpanOpen(token.cls, colours);
      AppendHtmlText(html, token.text);
      html += u"</span>";
    }
  }
  return html;
}

}  // namespace zerrin
