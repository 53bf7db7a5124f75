#include "codecolour/colour_file.h"

#include "codecolour/colour_fields.h"
#include "document/xml_cursor.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/state_file.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr char16_t kFileName[] = u"control/Color.xml";

// A missing or empty attribute gives `missing`; any other text its leading decimal number.
std::int32_t ReadNumber(const CXmlCursor& xml, std::u16string_view name, std::int32_t missing = 0) {
  const std::u16string text = xml.GetAttribute(name);
  return text.empty() ? missing : WideToInt(text);
}

// The list's count attribute is not empty and above 0.
bool CountAllowsList(const CXmlCursor& xml, std::u16string_view countName) {
  const std::u16string text = xml.GetAttribute(countName);
  return !text.empty() && WideToInt(text) > 0;
}

std::u16string SchemeName(const CXmlCursor& xml) {
  std::u16string name = xml.GetAttribute(u"Name");
  return name.empty() ? std::u16string(kUnnamedScheme) : name;
}

void ReadPageSchemes(CXmlCursor& xml, std::vector<ColourScheme>& out) {
  xml.EnterElement();
  while (xml.FindElement(u"CORLOR")) {
    ColourScheme scheme;
    scheme.name = SchemeName(xml);
    scheme.Bg = ReadNumber(xml, u"Bg");
    scheme.Text = ReadNumber(xml, u"Text");
    out.push_back(std::move(scheme));
  }
  xml.LeaveElement();
}

void ReadCodeSchemes(CXmlCursor& xml, std::vector<ColourScheme>& out) {
  xml.EnterElement();
  while (xml.FindElement(u"CodeCorlor")) {
    ColourScheme scheme;
    scheme.name = SchemeName(xml);
    for (const auto& field : colour_fields::kCode) scheme.*field.scheme = ReadNumber(xml, field.name);
    out.push_back(std::move(scheme));
  }
  xml.LeaveElement();
}

// UTF-16LE code units; an odd last byte is ignored and the text ends at the first NUL, as a
// zero-filled buffer handed over as a C string would.
std::u16string DecodeFileText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

std::string EncodeFileText(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace

void ReadColourDocument(std::u16string_view text, ColourState& state) {
  CXmlCursor xml;
  xml.SetDocument(text);
  if (!xml.FindElement(u"Page")) return;
  for (const auto& field : colour_fields::kPage) {
    if (field.member == &ColourSettings::CodeSize) continue;  // the settings file owns it
    const std::int32_t missing = field.member == &ColourSettings::DrawBg ? 1 : 0;
    state.current.*field.member = ReadNumber(xml, field.name, missing);
  }
  xml.EnterElement();
  // A failed search leaves the position where it was, so "Code" is then looked for from the
  // first child of Page, and otherwise after WholeCorlor.
  if (xml.FindElement(u"WholeCorlor") && CountAllowsList(xml, u"WholeCount")) ReadPageSchemes(xml, state.PageSchemes);
  if (xml.FindElement(u"Code") && CountAllowsList(xml, u"CodeCount")) ReadCodeSchemes(xml, state.CodeSchemes);
}

std::u16string ColourDocument(const ColourState& state) {
  CXmlCursor xml;
  xml.AddElement(u"Page");
  for (const auto& field : colour_fields::kPage) xml.SetAttribute(field.name, state.current.*field.member);
  xml.EnterElement();
  if (!state.PageSchemes.empty()) {
    xml.AddElement(u"WholeCorlor");
    xml.SetAttribute(u"WholeCount", static_cast<int>(state.PageSchemes.size()));
    xml.EnterElement();
    for (const ColourScheme& scheme : state.PageSchemes) {
      xml.AddElement(u"CORLOR");
      xml.SetAttribute(u"Name", scheme.name);
      xml.SetAttribute(u"Bg", scheme.Bg);
      xml.SetAttribute(u"Text", scheme.Text);
    }
    xml.LeaveElement();
  }
  if (!state.CodeSchemes.empty()) {
    xml.AddElement(u"Code");
    xml.SetAttribute(u"CodeCount", static_cast<int>(state.CodeSchemes.size()));
    xml.EnterElement();
    for (const ColourScheme& scheme : state.CodeSchemes) {
      xml.AddElement(u"CodeCorlor");
      xml.SetAttribute(u"Name", scheme.name);
      for (const auto& field : colour_fields::kCode) xml.SetAttribute(field.name, scheme.*field.scheme);
    }
    xml.LeaveElement();
  }
  xml.LeaveElement();
  return xml.GetDocument();
}

ColourFileLoad LoadColourFile(std::u16string_view path, ColourState& state) {
  const StateFileBytes file = ReadStateFile(path);
  if (file.kind == StateFileBytes::Kind::Missing) return ColourFileLoad::Missing;
  if (file.kind == StateFileBytes::Kind::TooLarge) return ColourFileLoad::Damaged;
  // Garbage, an empty file and one cut short are no well-formed document with a Page element.
  const std::u16string text = DecodeFileText(file.bytes);
  CXmlCursor xml;
  if (!xml.SetDocument(text) || !xml.FindElement(u"Page")) return ColourFileLoad::Damaged;
  ReadColourDocument(text, state);
  return ColourFileLoad::Read;
}

bool SaveColourFile(std::u16string_view path, const ColourState& state) {
  return WriteFileAtomic(path, EncodeFileText(ColourDocument(state)));
}



}  // namespace zerrin

namespace zerrin {

std::u16string ColourFilePath(std::u16string_view programFolder) { return JoinPath(programFolder, kFileName); }

}  // namespace zerrin
