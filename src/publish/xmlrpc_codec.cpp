/*
 * Converts between XmlRpcValue trees and XML-RPC text. Writing walks a value recursively into a
 * string and turns text into valid UTF-8 XML on the way. Reading first bounds the size, widens a
 * body declared as Latin-1, and rejects any byte that is not an XML character in UTF-8. The Reader
 * class then builds a generic Node tree of names and text, and Children, ValueOf and TypedValue
 * check that tree against the method-response grammar. Reader errors carry the current byte
 * position; shape errors carry the offset of the offending start tag.
 */
#include "publish/xmlrpc_codec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wide_string.h"

namespace zerrin {

const XmlRpcValue* XmlRpcValue::Member(std::string_view name) const {
  // A value that is not a struct has no members. In a struct, members are kept in the order read,
  // so when a name repeats the first member with that name wins.
  if (!is<XmlRpcStruct>()) return nullptr;
  for (const auto& [key, value] : as<XmlRpcStruct>())
    if (key == name) return &value;
  return nullptr;
}

namespace {

// ---- writing ----

// Decodes one UTF-8 sequence at `i`; -1 for a malformed one (then `i` moves one byte).
std::int32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // A byte below 0x80 is its own code point.
  if (c < 0x80) return s[i++];
  int extra = 0;
  std::int32_t cp = 0;
  // The lead byte gives the count of continuation bytes and the payload bits. For C3 A9 the lead
  // is C3, so extra is 1 and cp starts as 0x03, then becomes (0x03 << 6) | 0x29 = 0xE9.
  if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
  else return ++i, -1;
  // A sequence cut off by the end of the text is malformed.
  if (i + extra >= s.size()) return ++i, -1;
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return ++i, -1;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, values above U+10FFFF and surrogates are rejected. For example, C0 80 decodes
  // to 0, which is below the minimum of 0x80 for two bytes.
  static constexpr std::int32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ++i, -1;
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Tells whether a code point is allowed in XML 1.0 text. U+FFFE, U+FFFF, surrogates and controls
// other than tab, LF and CR are not.
bool XmlChar(std::int32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         cp >= 0x10000;
}

// Writes a code point as one to four UTF-8 bytes; the callers here pass only values below 0x110000
// that are already checked.
void AppendUtf8(std::int32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Escaped text. A carriage return is written as a reference because a reader would turn a
// literal one into a line feed. Bytes that are not UTF-8 become U+FFFD.
void AppendEscaped(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const std::int32_t cp = NextCodePoint(text, i);
    if (cp < 0) {
      out += "\xEF\xBF\xBD";
      continue;
    }
    // Characters XML cannot carry, such as U+0001, are dropped silently, unlike malformed bytes,
    // which become U+FFFD.
    if (!XmlChar(cp)) continue;
    switch (cp) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '\r': out += "&#13;"; break;
      // Everything else, quotes included, is copied as its original bytes, which NextCodePoint has
      // just found to be valid UTF-8.
      default: out.append(text.substr(start, i - start));
    }
  }
}

}  // namespace

// Writes standard base64 with '+', '/' and '=' padding and no line breaks: "Man" gives "TWFu".
std::string EncodeBase64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Each full group of three bytes becomes four digits of six bits each.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[n >> 18];
    out += kDigits[(n >> 12) & 63];
    out += kDigits[(n >> 6) & 63];
    out += kDigits[n & 63];
  }
  // One or two bytes are left over: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[n >> 18];
    out += kDigits[(n >> 12) & 63];
    out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Digits are shifted into acc six bits at a time, and a byte is emitted each time eight bits are
// ready; leftover bits at the end are dropped. Blanks and line breaks are skipped wherever they
// occur. bytes keeps whatever was decoded even when false is returned.
bool DecodeBase64(std::string_view text, std::string& bytes) {
  bytes.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  int digits = 0;
  int padding = 0;
  for (const char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') { ++padding; ++digits; continue; }
    else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    else return false;
    // Once an '=' has been seen, only more '=' or blanks may follow. Padding also counts toward
    // digits, so "TQ==" has four.
    if (padding > 0) return false;  // a digit after padding
    ++digits;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // The total must fill whole groups of four with at most two '=', so "TQ=" and "T===" fail.
  return digits % 4 == 0 && padding <= 2;
}

// Appends one <value> element. A double that is NaN or infinite is the only value that fails, and
// whatever was written to out before the failure stays there.
Status EncodeValue(const XmlRpcValue& value, std::string& out) {
  out += "<value>";
  const auto& v = value.variant();
  if (const auto* s = std::get_if<std::string>(&v)) {
    out += "<string>";
    AppendEscaped(*s, out);
    out += "</string>";
  } else if (const auto* i = std::get_if<std::int32_t>(&v)) {
    out += "<int>" + std::to_string(*i) + "</int>";
  } else if (const auto* b = std::get_if<bool>(&v)) {
    out += *b ? "<boolean>1</boolean>" : "<boolean>0</boolean>";
  } else if (const auto* d = std::get_if<double>(&v)) {
    if (!std::isfinite(*d)) return MakeError(ErrorCode::InvalidArgument, u"XML-RPC 无法表示非有限的数");
    // XML-RPC allows only decimal-point notation: no exponent.
    char buffer[400];
    // With fixed and no precision, to_chars gives the shortest digits that read back to the same
    // double, with no exponent, so 1e20 is written as 100000000000000000000. The 400 bytes hold
    // the longest such forms: the 309 integer digits near the largest double, or the 324 fraction
    // digits of the smallest.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, *d, std::chars_format::fixed);
    out += "<double>";
    out.append(buffer, r.ptr);
    out += "</double>";
  } else if (const auto* t = std::get_if<XmlRpcDateTime>(&v)) {
    out += "<dateTime.iso8601>";
    AppendEscaped(t->text, out);
    out += "</dateTime.iso8601>";
  } else if (const auto* bin = std::get_if<XmlRpcBinary>(&v)) {
    out += "<base64>" + EncodeBase64(bin->bytes) + "</base64>";
  } else if (const auto* a = std::get_if<XmlRpcArray>(&v)) {
    out += "<array><data>";
    for (const XmlRpcValue& item : *a)
      if (Status s = EncodeValue(item, out); !s) return s;
    out += "</data></array>";
  } else if (const auto* st = std::get_if<XmlRpcStruct>(&v)) {
    out += "<struct>";
    for (const auto& [name, member] : *st) {
      out += "<member><name>";
      AppendEscaped(name, out);
      out += "</name>";
      if (Status s = EncodeValue(member, out); !s) return s;
      out += "</member>";
    }
    out += "</struct>";
  }
  out += "</value>";
  return Ok();
}

// When a value fails, the partly written text is dropped and only the error is returned.
Result<std::string> EncodeMethodCall(std::string_view method, const XmlRpcArray& params) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<methodCall><methodName>";
  AppendEscaped(method, out);
  out += "</methodName><params>";
  for (const XmlRpcValue& p : params) {
    out += "<param>";
    if (Status s = EncodeValue(p, out); !s) return s.error();
    out += "</param>";
  }
  out += "</params></methodCall>\n";
  return out;
}

namespace {

// ---- reading ----

constexpr int kMaxDepth = 64;

// One element of the answer, reduced to its name, children and text; attributes are read and
// dropped.
struct Node {
  std::string name;
  std::vector<Node> children;
  std::string text;          // all character data directly inside, entities resolved
  // Set only for an element that has children, once its end tag is read; Children uses it to
  // refuse mixed content.
  bool textBetween = false;  // non-blank character data next to child elements
  std::size_t offset = 0;    // of the start tag
};

// A small recursive-descent XML reader over a borrowed view, so the text must outlive it. pos_
// only moves forward, and any failure ends the read.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  Result<Node> Document() {
    // A UTF-8 byte order mark before the prolog is skipped.
    if (s_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    if (Status st = Misc(true); !st) return st.error();
    if (pos_ >= s_.size() || s_[pos_] != '<') return Fail(u"没有根元素");
    Node root;
    if (Status st = Element(root, 0); !st) return st.error();
    if (Status st = Misc(false); !st) return st.error();
    if (pos_ != s_.size()) return Fail(u"根元素之后还有内容");
    return root;
  }

 private:
  Error Fail(std::u16string_view what) const {
    return MakeError(ErrorCode::Damaged, Format(u"服务器的回答不是有效的 XML-RPC（第 %d 字节：%s）",
                                                static_cast<std::int64_t>(pos_), what));
  }
  static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void SkipBlanks() {
    while (pos_ < s_.size() && Blank(s_[pos_])) ++pos_;
  }
  bool At(std::string_view what) const { return s_.substr(pos_).starts_with(what); }
  // Moves past the next `end`; false when there is none.
  bool SkipPast(std::string_view end) {
    const std::size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) return false;
    pos_ = at + end.size();
    return true;
  }

  // Blanks, comments and processing instructions around the root; the XML declaration first.
  Status Misc(bool prolog) {
    // Only a leading "<?xml" followed by a blank or '?' is the declaration. So "<?xml-stylesheet
    // ...?>" is left to the loop below as a processing instruction.
    if (prolog && At("<?xml") && pos_ + 5 < s_.size() && (Blank(s_[pos_ + 5]) || s_[pos_ + 5] == '?')) {
      const std::size_t start = pos_;
      if (!SkipPast("?>")) return Fail(u"XML 声明没有结束");
      if (Status st = CheckEncoding(s_.substr(start, pos_ - start)); !st) return st;
    }
    for (;;) {
      SkipBlanks();
      if (At("<!--")) {
        if (!SkipPast("-->")) return Fail(u"注释没有结束");
      } else if (At("<?")) {
        if (!SkipPast("?>")) return Fail(u"处理指令没有结束");
      } else if (At("<!")) {
        // A document type could declare entities; an XML-RPC answer has none.
        return Fail(u"不接受文档类型声明");
      } else {
        return Ok();
      }
    }
  }

  // Having no encoding name is accepted. Otherwise only UTF-8 and US-ASCII, in any letter case,
  // pass, matching the UTF-8 check DecodeMethodResponse applies before the read.
  Status CheckEncoding(std::string_view declaration) {
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return Ok();
    std::size_t i = declaration.find_first_of("\"'", at);
    if (i == std::string_view::npos) return Fail(u"XML 声明的编码写法不对");
    const char quote = declaration[i];
    const std::size_t end = declaration.find(quote, i + 1);
    if (end == std::string_view::npos) return Fail(u"XML 声明的编码写法不对");
    const std::u16string name = AsciiLower(Utf8ToWide(declaration.substr(i + 1, end - i - 1)));
    if (name == u"utf-8" || name == u"utf8" || name == u"us-ascii") return Ok();
    return Fail(u"不支持的编码 " + name);
  }

  // Reads up to the next blank or markup character; the characters of the name itself are not
  // checked.
  Status Name(std::string& name) {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !Blank(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/' && s_[pos_] != '=' &&
           s_[pos_] != '<' && s_[pos_] != '"' && s_[pos_] != '\'')
      ++pos_;
    if (pos_ == start) return Fail(u"缺少元素名");
    name.assign(s_.substr(start, pos_ - start));
    return Ok();
  }

  Status Reference(std::string& out) {
    const std::size_t semi = s_.find(';', pos_);
    // A reference longer than 12 bytes counting the '&' is refused, such as "&#x0000000041;" with
    // its many leading zeros.
    if (semi == std::string_view::npos || semi - pos_ > 12) return Fail(u"字符引用没有结束");
    const std::string_view ref = s_.substr(pos_ + 1, semi - pos_ - 1);
    if (ref == "lt") out += '<';
    else if (ref == "gt") out += '>';
    else if (ref == "amp") out += '&';
    else if (ref == "quot") out += '"';
    else if (ref == "apos") out += '\'';
    else if (ref.starts_with('#')) {
      // Only a lowercase x marks hexadecimal. The number must be all digits, name an XML character
      // and lie within Unicode: "&#x41;" gives 'A', while "&#0;" fails.
      const bool hex = ref.size() > 1 && (ref[1] == 'x');
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      std::int32_t cp = 0;
      const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || !XmlChar(cp) ||
          (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return Fail(u"无效的字符引用");
      AppendUtf8(cp, out);
    } else {
      return Fail(u"未知的实体引用");
    }
    pos_ = semi + 1;
    return Ok();
  }

  // Attribute names and quoted values are skipped without being kept. The loop ends at '>' or '/'
  // and leaves pos_ on that character.
  Status Attributes() {
    for (;;) {
      SkipBlanks();
      if (pos_ >= s_.size()) return Fail(u"开始标记没有结束");
      if (s_[pos_] == '>' || s_[pos_] == '/') return Ok();
      std::string ignored;
      if (Status st = Name(ignored); !st) return st;
      SkipBlanks();
      if (pos_ >= s_.size() || s_[pos_] != '=') return Fail(u"属性缺少等号");
      ++pos_;
      SkipBlanks();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) return Fail(u"属性值缺少引号");
      const char quote = s_[pos_++];
      const std::size_t end = s_.find(quote, pos_);
      if (end == std::string_view::npos) return Fail(u"属性值没有结束");
      pos_ = end + 1;
    }
  }

  // Reads one element, starting at its '<', into node and recurses for its children. The root is
  // depth 0, so at most 65 levels can nest.
  Status Element(Node& node, int depth) {
    if (depth > kMaxDepth) return Fail(u"嵌套太深");
    node.offset = pos_;
    ++pos_;  // '<'
    if (Status st = Name(node.name); !st) return st;
    if (Status st = Attributes(); !st) return st;
    // Attributes returned at '>' or '/', so pos_ is still inside the text here. "<value/>" ends as
    // an element with no children and empty text.
    if (s_[pos_] == '/') {
      if (pos_ + 1 >= s_.size() || s_[pos_ + 1] != '>') return Fail(u"开始标记没有结束");
      pos_ += 2;
      return Ok();
    }
    ++pos_;  // '>'
    for (;;) {
      if (pos_ >= s_.size()) return Fail(u"缺少结束标记 </" + Utf8ToWide(node.name) + u">");
      const char c = s_[pos_];
      if (c == '<') {
        if (At("</")) {
          pos_ += 2;
          std::string name;
          if (Status st = Name(name); !st) return st;
          SkipBlanks();
          if (name != node.name || pos_ >= s_.size() || s_[pos_] != '>')
            return Fail(u"结束标记与 <" + Utf8ToWide(node.name) + u"> 不配");
          ++pos_;
          // Blank text between children is allowed; any other text is flagged so that the shape
          // checks can refuse it.
          if (!node.children.empty()) node.textBetween = node.text.find_first_not_of(" \t\r\n") != std::string::npos;
          return Ok();
        }
        if (At("<!--")) {
          if (!SkipPast("-->")) return Fail(u"注释没有结束");
        } else if (At("<![CDATA[")) {
          const std::size_t start = pos_ + 9;
          if (!SkipPast("]]>")) return Fail(u"CDATA 没有结束");
          // CDATA text is kept as written, with its line ends unchanged and no references
          // resolved.
          node.text.append(s_.substr(start, pos_ - 3 - start));
        } else if (At("<?")) {
          if (!SkipPast("?>")) return Fail(u"处理指令没有结束");
        } else if (At("<!")) {
          return Fail(u"不接受文档类型声明");
        } else {
          node.children.emplace_back();
          if (Status st = Element(node.children.back(), depth + 1); !st) return st;
        }
      } else if (c == '&') {
        if (Status st = Reference(node.text); !st) return st;
      } else if (c == '\r') {
        // Line ends are read as line feeds, as XML prescribes.
        node.text += '\n';
        // CR LF and a lone CR both become one LF.
        pos_ += (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ? 2 : 1;
      } else {
        node.text += c;
        ++pos_;
      }
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// Like Reader::Fail, but points at the start tag of the node whose shape is wrong.
Error Shape(const Node& at, std::u16string_view what) {
  return MakeError(ErrorCode::Damaged, Format(u"服务器的回答不是有效的 XML-RPC（第 %d 字节：%s）",
                                              static_cast<std::int64_t>(at.offset), what));
}

std::string_view Trimmed(std::string_view s) {
  // Only space, tab and LF are trimmed; outside CDATA the reader has already turned CRs into LFs.
  const auto first = s.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

// The children of a container element, which may hold only blanks besides them.
Result<const std::vector<Node>*> Children(const Node& n) {
  // When there are children, only blank text may sit between them. When there are none, the text
  // must be blank as well, so "<params>x</params>" fails while "<params> </params>" gives an empty
  // list.
  if (n.textBetween || (n.children.empty() && !Trimmed(n.text).empty()))
    return Shape(n, u"<" + Utf8ToWide(n.name) + u"> 里有多余的文字");
  return &n.children;
}

Result<XmlRpcValue> ValueOf(const Node& value);

Result<std::int32_t> IntOf(const Node& n) {
  std::string_view t = Trimmed(n.text);
  // One leading '+' is accepted, since from_chars takes only '-'. So "+7" reads as 7, while
  // "2147483648" fails as out of range.
  if (t.starts_with('+')) t.remove_prefix(1);
  std::int32_t i = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), i);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !n.children.empty())
    return Shape(n, u"不是 32 位整数");
  return i;
}

// Converts a typed element inside <value> according to its name, and scalar types must have no
// child elements. Numbers, booleans and dates are trimmed, while string text is kept exactly.
Result<XmlRpcValue> TypedValue(const Node& n) {
  const std::string& type = n.name;
  if (type == "string") {
    if (!n.children.empty()) return Shape(n, u"<string> 里有元素");
    return XmlRpcValue(n.text);
  }
  if (type == "int" || type == "i4") {
    Result<std::int32_t> i = IntOf(n);
    if (!i) return i.error();
    return XmlRpcValue(*i);
  }
  if (type == "boolean") {
    const std::string_view t = Trimmed(n.text);
    if (!n.children.empty() || (t != "0" && t != "1")) return Shape(n, u"布尔值只能是 0 或 1");
    return XmlRpcValue(t == "1");
  }
  if (type == "double") {
    const std::string_view t = Trimmed(n.text);
    double d = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !n.children.empty() || !std::isfinite(d))
      return Shape(n, u"不是数");
    return XmlRpcValue(d);
  }
  if (type == "dateTime.iso8601") {
    const std::string_view t = Trimmed(n.text);
    // Only a length of at least eight is checked; the text is kept as written.
    if (t.size() < 8 || !n.children.empty()) return Shape(n, u"不是日期时间");
    return XmlRpcValue(XmlRpcDateTime{std::string(t)});
  }
  if (type == "base64") {
    XmlRpcBinary bin;
    if (!n.children.empty() || !DecodeBase64(n.text, bin.bytes)) return Shape(n, u"不是有效的 base64");
    return XmlRpcValue(std::move(bin));
  }
  if (type == "array") {
    Result<const std::vector<Node>*> outer = Children(n);
    if (!outer) return outer.error();
    // An array holds exactly one <data>, and all of its children must be <value>; an empty <data>
    // gives an empty array.
    if ((*outer)->size() != 1 || (**outer)[0].name != "data") return Shape(n, u"<array> 要有一个 <data>");
    Result<const std::vector<Node>*> items = Children((**outer)[0]);
    if (!items) return items.error();
    XmlRpcArray array;
    for (const Node& item : **items) {
      if (item.name != "value") return Shape(item, u"<data> 里只能有 <value>");
      Result<XmlRpcValue> v = ValueOf(item);
      if (!v) return v.error();
      array.push_back(std::move(*v));
    }
    return XmlRpcValue(std::move(array));
  }
  if (type == "struct") {
    Result<const std::vector<Node>*> members = Children(n);
    if (!members) return members.error();
    XmlRpcStruct st;
    for (const Node& m : **members) {
      Result<const std::vector<Node>*> parts = Children(m);
      if (!parts) return parts.error();
      // Each member holds exactly <name> then <value>, in that order. The name's text is used
      // untrimmed, and repeated names are all kept.
      if (m.name != "member" || (*parts)->size() != 2 || (**parts)[0].name != "name" ||
          (**parts)[1].name != "value" || !(**parts)[0].children.empty())
        return Shape(m, u"<struct> 的成员要有 <name> 和 <value>");
      Result<XmlRpcValue> v = ValueOf((**parts)[1]);
      if (!v) return v.error();
      st.emplace_back((**parts)[0].text, std::move(*v));
    }
    return XmlRpcValue(std::move(st));
  }
  return Shape(n, u"未知的值类型 <" + Utf8ToWide(type) + u">");
}

Result<XmlRpcValue> ValueOf(const Node& value) {
  // A <value> with no typed child is a string of its raw text, blanks included, so "<value/>"
  // gives an empty string.
  if (value.children.empty()) return XmlRpcValue(value.text);  // untyped: a string
  if (value.children.size() != 1 || value.textBetween) return Shape(value, u"<value> 里只能有一个值");
  return TypedValue(value.children[0]);
}

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view s) {
  // Each byte is its own code point below 256, so bytes from 0x80 up grow to two UTF-8 bytes.
  std::string out;
  out.reserve(s.size() * 2);
  for (const char c : s) AppendUtf8(static_cast<unsigned char>(c), out);
  return out;
}

// Looks for the encoding names iso-8859-1 or latin1, in any letter case, only inside a leading
// declaration up to its "?>".
bool IsLatin1Declared(std::string_view xml) {
  if (!xml.starts_with("<?xml")) return false;
  const std::string_view decl = xml.substr(0, xml.find("?>"));
  const std::u16string lowered = AsciiLower(Utf8ToWide(decl));
  return lowered.find(u"iso-8859-1") != std::u16string::npos || lowered.find(u"latin1") != std::u16string::npos;
}

}  // namespace

// Checks the whole answer in stages: size, encoding, characters and XML syntax. It then checks the
// methodResponse shape, which must hold exactly one params/param/value or one fault/value.
Result<XmlRpcAnswer> DecodeMethodResponse(std::string_view xml, std::size_t maxBytes) {
  if (xml.size() > maxBytes)
    return MakeError(ErrorCode::Damaged, Format(u"服务器的回答太大（%d 字节，最多 %d 字节）",
                                                static_cast<std::int64_t>(xml.size()),
                                                static_cast<std::int64_t>(maxBytes)));
  std::string converted;
  if (IsLatin1Declared(xml)) {
    const std::size_t end = xml.find("?>") + 2;
    // The declaration is replaced by one without an encoding, so that CheckEncoding accepts the
    // widened text. Error offsets then count bytes of the converted text.
    converted = "<?xml version=\"1.0\"?>" + Latin1ToUtf8(xml.substr(end));
    xml = converted;
  }
  // Every character must be valid UTF-8 and allowed in XML before the Reader runs, so the Reader
  // works on bytes without checking the encoding itself.
  for (std::size_t i = 0; i < xml.size();) {
    const std::size_t at = i;
    const std::int32_t cp = NextCodePoint(xml, i);
    if (cp < 0 || !XmlChar(cp))
      return MakeError(ErrorCode::Damaged, Format(u"服务器的回答不是有效的 XML-RPC（第 %d 字节：不是 UTF-8 文字）",
                                                  static_cast<std::int64_t>(at)));
  }
  Result<Node> doc = Reader(xml).Document();
  if (!doc) return doc.error();
  const Node& root = *doc;
  if (root.name != "methodResponse") return Shape(root, u"根元素不是 <methodResponse>");
  Result<const std::vector<Node>*> top = Children(root);
  if (!top) return top.error();
  if ((*top)->size() != 1) return Shape(root, u"<methodResponse> 要有一个 <params> 或 <fault>");
  const Node& body = (**top)[0];
  Result<const std::vector<Node>*> inner = Children(body);
  if (!inner) return inner.error();
  XmlRpcAnswer answer;
  if (body.name == "params") {
    if ((*inner)->size() != 1 || (**inner)[0].name != "param") return Shape(body, u"<params> 要有一个 <param>");
    Result<const std::vector<Node>*> param = Children((**inner)[0]);
    if (!param) return param.error();
    if ((*param)->size() != 1 || (**param)[0].name != "value") return Shape((**inner)[0], u"<param> 要有一个 <value>");
    Result<XmlRpcValue> v = ValueOf((**param)[0]);
    if (!v) return v.error();
    answer.value = std::move(*v);
    return answer;
  }
  if (body.name == "fault") {
    if ((*inner)->size() != 1 || (**inner)[0].name != "value") return Shape(body, u"<fault> 要有一个 <value>");
    Result<XmlRpcValue> v = ValueOf((**inner)[0]);
    if (!v) return v.error();
    // The fault value must be a struct with an int faultCode and a string faultString; any other
    // members are ignored.
    const XmlRpcValue* code = v->Member("faultCode");
    const XmlRpcValue* text = v->Member("faultString");
    if (!code || !code->is<std::int32_t>() || !text || !text->is<std::string>())
      return Shape(body, u"<fault> 要有整数 faultCode 和字符串 faultString");
    answer.isFault = true;
    answer.fault = {code->as<std::int32_t>(), text->as<std::string>()};
    return answer;
  }
  return Shape(body, u"<methodResponse> 要有一个 <params> 或 <fault>");
}

}  // namespace zerrin
