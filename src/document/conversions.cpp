/*
 * Turns a chapter's XML, read through a CXmlCursor, into text: a "<p>"-paragraph body for
 * publishing and plain units led by line feeds for search. KindOf classifies each "Chunk" by its
 * attributes, and AppendBlockPlainText strips run tags from block text on both paths. Publisher
 * recurses with one body and one manner state shared by the whole conversion, while ConvertPlain
 * keeps only text blocks and paragraphs. Each descent pairs EnterElement with LeaveElement so the
 * cursor ends on the chunk it started from, and recursion stops past kMaxDepth.
 */
#include "document/conversions.h"

#include <algorithm>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Structures nested deeper than this are not converted: no chapter comes near it, and it keeps
// a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

enum class Kind { Unrecognised, TextBlock, UnitedBlock, CharPicture, Picture, FreeTextGroup, Paragraph };

// A "Type" attribute marks a paragraph, or with Action "United" a united block, and any other
// Action is unrecognised. Without "Type", "PotType" decides: none is a plain text block, "1", "2"
// and "11" are pictures and groups, and any other value is unrecognised.
Kind KindOf(const CXmlCursor& x) {
  if (!x.GetAttribute(u"Type").empty()) {
    const std::u16string action = x.GetAttribute(u"Action");
    if (action.empty()) return Kind::Paragraph;
    return action == u"United" ? Kind::UnitedBlock : Kind::Unrecognised;
  }
  const std::u16string pot = x.GetAttribute(u"PotType");
  if (pot.empty()) return Kind::TextBlock;
  if (pot == u"1") return Kind::CharPicture;
  if (pot == u"2") return Kind::Picture;
  if (pot == u"11") return Kind::FreeTextGroup;
  return Kind::Unrecognised;
}

// A block without "Manner" counts as manner 9, so blocks that omit it compare equal to each other
// and to an explicit 9.
int MannerOf(const CXmlCursor& x) {
  const std::u16string m = x.GetAttribute(u"Manner");
  return m.empty() ? 9 : WideToInt(m);
}

// Appends the plain text of one block's element text to `out` (see BlockPlainText).
void AppendBlockPlainText(std::u16string_view text, std::u16string& out) {
  if (text == u"\r") return;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // Runs without a tag or a carriage return are copied whole.
    const std::size_t special = std::min(FindFirstOf(text, u"[\r", i), n);
    out.append(text.substr(i, special - i));
    i = special;
    if (i == n) break;
    if (text[i] == u'\r') {
      ++i;
      continue;
    }
    // Only "[T" opens a run here. Its tag is skipped up to ']', or to the end when there is none.
    // The characters up to the first "[/" are then copied without carriage returns, and the four
    // units of the closing tag are skipped. Example: "a[T2]bc[/T]d" gives "abcd", and the escaped
    // bracket "[T0][[/T]" gives "[".
    if (i + 1 < n && text[i + 1] == u'T') {
      const std::size_t close = text.find(u']', i + 2);
      i = close == std::u16string_view::npos ? n : close + 1;
      while (i < n && !(text[i] == u'[' && i + 1 < n && text[i + 1] == u'/')) {
        if (text[i] != u'\r') out += text[i];
        ++i;
      }
      i = std::min(n, i + 4);
      continue;
    }
    // A '[' not followed by 'T', as in "[F3]" or "[/F]", is kept as text one unit at a time.
    out += text[i];
    ++i;
  }
}

void AppendElementPlainText(const CXmlCursor& x, std::u16string& out) {
  if (const std::optional<std::u16string_view> plain = x.PlainElementText())
    AppendBlockPlainText(*plain, out);
  else
    AppendBlockPlainText(x.GetElementText(), out);
}

// The text of a text block: its own element text, or for a united block the texts of its
// child "Chunk" elements in turn.
void AppendBlockText(CXmlCursor& x, bool united, std::u16string& out) {
  if (!united) {
    AppendElementPlainText(x, out);
    return;
  }
  x.EnterElement();
  while (x.FindElement(u"Chunk")) AppendElementPlainText(x, out);
  x.LeaveElement();
}

class Publisher {
 public:
  explicit Publisher(CXmlCursor& x) : x_(x) {}

  // Converts the current "Chunk"; returns a non-zero status to stop.
  int Convert(int depth) {
    // Past the depth limit a chunk is skipped without error, so a chapter that nests too deeply
    // still publishes what lies above the limit.
    if (depth > kMaxDepth) return kPublishOk;
    switch (KindOf(x_)) {
      case Kind::TextBlock:
      case Kind::UnitedBlock: {
        const int m = MannerOf(x_);
        // The first text block only sets the manner. After that, each change of manner puts one
        // space before the block, across paragraphs too. Example: blocks "a", "b", "c" with
        // manners 9, 9, 3 give "ab c".
        if (firstBlock_) {
          manner_ = m;
          firstBlock_ = false;
        }
        if (m != manner_) {
          body_ += u' ';
          manner_ = m;
        }
        AppendBlockText(x_, KindOf(x_) == Kind::UnitedBlock, body_);
        return kPublishOk;
      }
      case Kind::CharPicture:
      case Kind::Picture: {
        body_ += u' ';
        const std::u16string intro = x_.GetAttribute(u"Intro");
        if (!intro.empty()) body_ += intro + u" ";
        return kPublishOk;
      }
      case Kind::FreeTextGroup:
        return ConvertGroup(depth);
      case Kind::Paragraph: {
        body_ += u"<p>";
        const int status = ConvertChildren(depth + 1);
        // On failure the paragraph stays open and the status goes up unchanged, so no later chunk
        // is converted.
        if (status != kPublishOk) return status;
        body_ += u"</p>";
        return kPublishOk;
      }
      case Kind::Unrecognised:
        return kPublishOk;
    }
    return kPublishOk;
  }

  // Every "Chunk" below the current element.
  int ConvertChildren(int depth) {
    x_.EnterElement();
    int status = kPublishOk;
    while (status == kPublishOk && x_.FindElement(u"Chunk")) status = Convert(depth);
    x_.LeaveElement();
    return status;
  }

  std::u16string& body() { return body_; }

 private:
  int ConvertGroup(int depth) {
    if (depth > kMaxDepth) return kPublishOk;
    x_.EnterElement();
    int status = kPublishOk;
    while (status == kPublishOk && x_.FindElement(u"Chunk")) {
      // A chunk with "HorV" is a nested group, converted in place one level deeper. If it fails,
      // the loop condition stops the loop.
      if (!x_.GetAttribute(u"HorV").empty()) {
        status = ConvertGroup(depth + 1);
        continue;
      }
      x_.EnterElement();
      // Any other chunk must hold a "TextEx" element. Without one, the chunk is left and the whole
      // group fails with kPublishMissingTextEx.
      if (!x_.FindElement(u"TextEx")) {
        x_.LeaveElement();
        status = kPublishMissingTextEx;
        break;
      }
      // The TextEx content is converted as ordinary chunks between two spaces, and the trailing
      // space is left out when that conversion failed.
      body_ += u' ';
      status = ConvertChildren(depth + 1);
      if (status == kPublishOk) body_ += u' ';
      x_.LeaveElement();
    }
    x_.LeaveElement();
    return status;
  }

  CXmlCursor& x_;
  std::u16string body_;
  bool firstBlock_ = true;
  int manner_ = 0;
};

void ConvertPlain(CXmlCursor& x, std::u16string& unit, int depth) {
  if (depth > kMaxDepth) return;
  const Kind kind = KindOf(x);
  switch (kind) {
    case Kind::TextBlock:
    case Kind::UnitedBlock:
      AppendBlockText(x, kind == Kind::UnitedBlock, unit);
      break;
    case Kind::Paragraph:
      unit += u'\n';
      x.EnterElement();
      while (x.FindElement(u"Chunk")) ConvertPlain(x, unit, depth + 1);
      x.LeaveElement();
      break;
    default:
      break;
  }
}

}  // namespace

std::u16string BlockPlainText(std::u16string_view text) {
  std::u16string out;
  AppendBlockPlainText(text, out);
  return out;
}

PublishedChapter ConvertForPublishing(CXmlCursor cursor) {
  PublishedChapter result;
  if (!cursor.FindElement(u"Page")) return result;
  const std::u16string status = cursor.GetAttribute(u"PublishStatus");
  // A missing or zero "PublishStatus" refuses publishing before the body is read. A missing "Page"
  // or "Body" gives an empty body with kPublishOk.
  if (status.empty() || WideToInt(status) == 0) {
    result.status = kPublishReadOnly;
    return result;
  }
  cursor.EnterElement();
  if (!cursor.FindElement(u"Body")) return result;
  Publisher publisher(cursor);
  result.status = publisher.ConvertChildren(0);
  result.body = std::move(publisher.body());
  return result;
}

void ConvertToUnitText(CXmlCursor& cursor, std::u16string& text, std::vector<std::uint32_t>& lengths) {
  text.clear();
  lengths.clear();
  if (!cursor.FindElement(u"Page")) return;
  cursor.EnterElement();
  if (!cursor.FindElement(u"Body")) return;
  cursor.EnterElement();
  // Each top-level chunk adds exactly one length. A top-level picture or group therefore records
  // 0, and a bare text block records a unit with no leading line feed.
  while (cursor.FindElement(u"Chunk")) {
    const std::size_t start = text.size();
    ConvertPlain(cursor, text, 0);
    lengths.push_back(static_cast<std::uint32_t>(text.size() - start));
  }
}

std::vector<std::u16string> ConvertToUnits(CXmlCursor cursor) {
  std::u16string text;
  std::vector<std::uint32_t> lengths;
  ConvertToUnitText(cursor, text, lengths);
  std::vector<std::u16string> units;
  units.reserve(lengths.size());
  std::size_t at = 0;
  for (const std::uint32_t length : lengths) {
    // Cuts the joined text apart again: lengths 4 and 6 give text[0, 4) and text[4, 10).
    units.emplace_back(text, at, length);
    at += length;
  }
  return units;
}

}  // namespace zerrin
