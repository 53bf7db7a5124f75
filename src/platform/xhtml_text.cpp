/*
 * Turns HTML bytes into a title, text blocks and links. libxml2's recovering HTML parser builds a
 * tree, which Collector walks depth first: text is folded into a pending block, block elements and
 * <br> flush it through End, and listed elements are not entered. ReadXhtmlText runs one collector
 * over the first <title>, then one over the whole tree; every Walk needs a following End, or the
 * last block is lost.
 */
#include "platform/xhtml_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool Named(const xmlNode* node, const char* name) {
  return node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// A listed element is dropped with all its content, because Walk never descends into it.
bool Skipped(const xmlNode* node) {
  static const char* const kSkipped[] = {"script", "style", "head", "img", "svg", "math", "rt", "rp",
                                         "object", "iframe", "video", "audio", "noscript", "template"};
  for (const char* name : kSkipped)
    if (Named(node, name)) return true;
  return false;
}

bool IsBlock(const xmlNode* node) {
  static const char* const kBlocks[] = {"p", "div", "li", "blockquote", "pre", "section", "article", "tr", "dt", "dd",
                                        "h1", "h2", "h3", "h4", "h5", "h6", "body", "table", "ul", "ol", "dl",
                                        "header", "footer", "aside", "nav", "figure", "figcaption", "hr", "main"};
  for (const char* name : kBlocks)
    if (Named(node, name)) return true;
  return false;
}

int HeadingOf(const xmlNode* node) {
  const char* name = reinterpret_cast<const char*>(node->name);
  // Only exact h1..h6 count: "hr" fails the digit test and "h10" the terminating NUL, so both give
  // 0.
  if (name && name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == 0) return name[1] - '0';
  return 0;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// Gathers the text of one block, white space folded unless inside <pre>.
class Collector {
 public:
  explicit Collector(XhtmlText& out) : out_(out) {}

  void Walk(const xmlNode* node, bool pre) {
    for (; node; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        Append(Utf8ToWide(reinterpret_cast<const char*>(node->content ? node->content : BAD_CAST "")), pre);
        continue;
      }
      if (node->type != XML_ELEMENT_NODE || Skipped(node)) continue;
      if (Named(node, "br")) {
        End();
        continue;
      }
      // The link text goes to `links` here and, since <a> is not a block, is walked again below
      // into the current block.
      if (Named(node, "a")) Link(node);
      if (IsBlock(node)) {
        End();
        const int saved = heading_;
        // A nested block with no level of its own inherits the enclosing heading's level, which is
        // restored afterwards.
        heading_ = HeadingOf(node) ? HeadingOf(node) : heading_;
        Walk(node->children, pre || Named(node, "pre"));
        End();
        heading_ = saved;
      } else {
        Walk(node->children, pre);
      }
    }
  }

  // Leading spaces are never added and trailing ones are trimmed here, so an all-blank block is
  // dropped; clear leaves text_ empty after the move.
  void End() {
    while (!text_.empty() && text_.back() == u' ') text_.pop_back();
    if (!text_.empty()) out_.blocks.push_back(XhtmlBlock{heading_, std::move(text_)});
    text_.clear();
  }

 private:
  void Append(std::u16string_view piece, bool pre) {
    for (char16_t c : piece) {
      // In <pre> each line break ends a block, so CR LF leaves an empty block that End drops;
      // other blanks are kept.
      if (pre && (c == u'\n' || c == u'\r')) {
        End();
        continue;
      }
      if (!pre && IsSpace(c)) {
        // Outside <pre>, a run of blanks becomes one space, and none is added at the start of a
        // block.
        if (!text_.empty() && text_.back() != u' ') text_ += u' ';
        continue;
      }
      text_ += c;
    }
  }

  // A separate collector and XhtmlText keep the surrounding block uncut; the link's blocks are
  // joined by single spaces, and an <a> without href is not listed.
  void Link(const xmlNode* node) {
    xmlChar* href = xmlGetProp(node, BAD_CAST "href");
    if (!href) return;
    XhtmlText inner;
    Collector collector(inner);
    collector.Walk(node->children, false);
    collector.End();
    XhtmlLink link{Utf8ToWide(reinterpret_cast<const char*>(href)), {}};
    for (const XhtmlBlock& b : inner.blocks) link.text += (link.text.empty() ? u"" : u" ") + b.text;
    xmlFree(href);
    out_.links.push_back(std::move(link));
  }

  XhtmlText& out_;
  std::u16string text_;
  int heading_ = 0;
};

const xmlNode* FindElement(const xmlNode* node, const char* name) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (Named(node, name)) return node;
    if (const xmlNode* found = FindElement(node->children, name)) return found;
  }
  return nullptr;
}

}  // namespace

Result<XhtmlText> ReadXhtmlText(std::string_view bytes) {
  // htmlReadMemory takes an int length.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return MakeError(ErrorCode::Refused, u"文档过大");
  const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                      HTML_PARSE_NOIMPLIED | HTML_PARSE_COMPACT;
  std::unique_ptr<xmlDoc, DocFree> doc(
      htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8", options));
  if (!doc) return MakeError(ErrorCode::Damaged, u"文档无法读取");
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return MakeError(ErrorCode::Damaged, u"文档无法读取");

  XhtmlText result;
  if (const xmlNode* title = FindElement(root, "title")) {
    Collector collector(result);
    collector.Walk(title->children, false);
    collector.End();
    // The title's blocks are joined without a separator, then cleared so that they are not counted
    // among the body's blocks.
    for (const XhtmlBlock& b : result.blocks) result.title += b.text;
    result.blocks.clear();
  }
  Collector collector(result);
  collector.Walk(root, false);
  collector.End();
  return result;
}

}  // namespace zerrin
