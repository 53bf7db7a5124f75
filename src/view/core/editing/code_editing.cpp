/*
 * Pastes program source into a chapter and re-indents code paragraphs. Pasted text goes through
 * CleanPastedCode, then SplitPastedCode sorts its lines into code and text paragraphs. PasteCode
 * links a new container node for each paragraph after the caret's one, with one block per code
 * line and a re-flowed block for text. ReindentCode reads the caret's paragraph back into strings
 * and lets ReindentCodeLines compute the indentation. It then rewrites only the leading spaces of
 * each block, and both edits end by placing the whole tree again.
 */
#include "view/core/editing/code_editing.h"

#include "document/chunk_ops.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace zerrin {
namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == kIdeographicSpace; }
// Program source is Latin-1 and does not start with a digit ("1." starts a numbered text).
bool StartsCode(char16_t c) { return c < 256 && !IsDigit(c); }

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // The next search starts past the inserted text, so a replacement that itself contains `from` is
  // not scanned again and the loop ends.
  for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The paragraph holding `block`: its ancestor just below the root.
chunk* ParagraphOf(chunk* block, const chunk* root) {
  while (block && block->parent && block->parent != root) block = block->parent;
  // Null when `block` is the root itself or lies outside root's tree, since the climb then ends on
  // a node without a parent.
  return block && block->parent == root ? block : nullptr;
}

// A block counts as code when it or its parent paragraph carries the code mark.
bool IsCodeParagraph(const chunk& block) { return block.code != 0 || (block.parent && block.parent->code != 0); }

// Only ASCII spaces count; ideographic spaces are not indentation here.
int LeadingSpaces(std::u16string_view line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && line[n] == u' ') ++n;
  return n;
}

}  // namespace

std::u16string CleanPastedCode(std::u16string_view text) {
  std::u16string cleaned(text);
  // The marker and the "¬" go first, so a marker at the start leaves no leading line break.
  ReplaceAll(cleaned, u"[cpp] view plaincopy", u"\n\u3000\n");
  ReplaceAll(cleaned, u"\u00AC", u"");
  ReplaceAll(cleaned, u"\t", u"    ");
  // Only the leading run is trimmed; line breaks and U+3000 inside the text stay and go on
  // separating paragraphs.
  std::size_t start = 0;
  while (start < cleaned.size() &&
         (cleaned[start] == u'\r' || cleaned[start] == u'\n' || cleaned[start] == kIdeographicSpace)) {
    ++start;
  }
  return cleaned.substr(start);
}

// Splits on '\n', drops every '\r' and judges each line against the paragraph built so far. The
// bound `start <= size` lets a trailing newline yield one last empty line, which then joins the
// kind before it.
std::vector<PastedParagraph> SplitPastedCode(std::u16string_view cleaned) {
  std::vector<PastedParagraph> paragraphs;
  if (cleaned.empty()) return paragraphs;
  std::size_t start = 0;
  bool first = true;
  while (start <= cleaned.size()) {
    std::size_t end = cleaned.find(u'\n', start);
    if (end == std::u16string_view::npos) end = cleaned.size();
    std::u16string line;
    for (std::size_t i = start; i < end; ++i) {
      if (cleaned[i] != u'\r') line += cleaned[i];
    }
    start = end + 1;
    if (first) {
      // The first line's kind comes from the text's very first character, with no control
      // characters or blanks skipped, and its blanks stay even when it is text.
      paragraphs.push_back(PastedParagraph{StartsCode(cleaned[0]), {std::move(line)}});
      first = false;
      continue;
    }
    // Control characters at the start of a line are skipped; the first non-blank decides.
    std::size_t skip = 0;
    while (skip < line.size() && line[skip] < 32) ++skip;
    line.erase(0, skip);
    std::size_t decider = 0;
    while (decider < line.size() && IsBlank(line[decider])) ++decider;
    bool code = paragraphs.back().code;
    if (decider < line.size()) {
      code = StartsCode(line[decider]);
    } else if (!line.empty()) {
      code = StartsCode(line[0]);
    }
    // Code continues the open code paragraph; text always opens a paragraph of its own, so two
    // text lines in a row give two paragraphs.
    if (code && paragraphs.back().code) {
      paragraphs.back().lines.push_back(std::move(line));
    } else if (code) {
      paragraphs.push_back(PastedParagraph{true, {std::move(line)}});
    } else {
      // Text drops its leading blanks; for an all-blank line `decider` equals its length, leaving
      // an empty line.
      paragraphs.push_back(PastedParagraph{false, {line.substr(decider)}});
    }
    if (end == cleaned.size()) break;
  }
  return paragraphs;
}

bool PasteCode(Chapter& chapter, std::u16string_view text, const PageGeometry& geometry) {
  if (!chapter.root || !chapter.currentBlock) return false;
  const std::u16string cleaned = CleanPastedCode(text);
  if (cleaned.empty()) return false;
  chunk* root = chapter.root.get();
  // New paragraphs go after the caret's paragraph, the root's direct child that holds the caret
  // block.
  chunk* after = ParagraphOf(chapter.currentBlock, root);
  if (!after) return false;
  for (const PastedParagraph& pasted : SplitPastedCode(cleaned)) {
    // Linked to both neighbours: the paragraphs after the caret's stay in the chapter.
    NodeSpec shape;
    shape.type = kContainer;
    shape.level = 2;
    shape.parent = root;
    shape.prev = after;
    shape.next = after->next;
    chunk* paragraph = CreateNode(shape);
    // A node between two code paragraphs is made code; the pasted kind decides here.
    paragraph->code = pasted.code ? 1 : 0;
    paragraph->size = root->size;
    paragraph->fontName.clear();
    if (pasted.code) {
      chunk* previous = nullptr;
      for (const std::u16string& line : pasted.lines) {
        // Each code line becomes its own block, chained after the previous one and sized by
        // geometry.codeSize; code is not re-flowed here, so lines keep their length.
        chunk* block = AddChild(kCharBlock, 3, paragraph, previous);
        block->code = 1;
        block->size = geometry.codeSize;
        FillBlock(*block, line, true);
        previous = block;
      }
    } else {
      // A text paragraph holds exactly one line, so lines.front() is all of it; it is then
      // re-flowed for the page geometry.
      chunk* block = AddChild(kCharBlock, 3, paragraph, nullptr);
      block->size = root->size;
      FillBlock(*block, pasted.lines.front(), true);
      ReflowParagraph(*paragraph, geometry);
    }
    // The next pasted paragraph follows this one, so the pasted order is kept.
    after = paragraph;
  }
  chapter.modified = true;
  chapter.currentChar = chapter.currentBlock->firstChar;
  PlaceTree(*root, geometry);
  return true;
}

// The stack holds the indentation of each open '{' line. For "if (a)", "{", "y();", "}" the result
// is 0, 0 (pushing 0), 0 + 2 = 2, and then 0 after the pop.
std::vector<std::u16string> ReindentCodeLines(const std::vector<std::u16string>& lines) {
  std::vector<std::u16string> out;
  std::vector<int> stack;
  for (const std::u16string& original : lines) {
    const std::u16string line = original.substr(LeadingSpaces(original));
    int previousIndent = 0;
    std::u16string_view previousWord;
    if (!out.empty()) {
      const std::u16string_view previous = out.back();
      previousIndent = LeadingSpaces(previous);
      const std::u16string_view rest = previous.substr(previousIndent);
      // The first word runs to the first space and the control test below matches by substring, so
      // "if(a)" or "for(;;)" both count.
      previousWord = rest.substr(0, rest.find(u' '));
    }
    int indent = 0;
    if (!line.empty() && line[0] == u'{') {
      stack.push_back(previousIndent);
      indent = previousIndent;
    } else if (!line.empty() && line[0] == u'}') {
      if (!stack.empty()) {
        indent = stack.back();
        stack.pop_back();
      }
    } else {
      bool control = false;
      for (std::u16string_view word : {u"if", u"else", u"for", u"while"}) {
        if (previousWord.find(word) != std::u16string_view::npos) control = true;
      }
      if (control) {
        // A control word outranks the brace stack: the line after a "for" goes two past that line
        // even inside braces.
        indent = previousIndent + 2;
      } else if (!stack.empty()) {
        indent = stack.back() + 2;
      }
    }
    // Lines are stored already stripped and re-indented, so the next line reads the new
    // indentation rather than the original.
    out.push_back(std::u16string(indent, u' ') + line);
  }
  return out;
}

bool ReindentCode(Chapter& chapter, const PageGeometry& geometry) {
  if (!chapter.root || !chapter.currentBlock || !IsCodeParagraph(*chapter.currentBlock)) return false;
  // Every character-holding child of the caret block's parent becomes one line.
  chunk* paragraph = chapter.currentBlock->parent;
  if (!paragraph) return false;
  std::vector<chunk*> blocks;
  std::vector<std::u16string> lines;
  for (chunk* b = paragraph->first; b; b = NextChild(*b)) {
    if (!HoldsCharacters(*b)) continue;
    std::u16string line;
    // Reading stops at the carriage return, so the block's final '\r' stays out of the computed
    // line.
    for (const charItem* c = b->firstChar; c && c->ch != u'\r'; c = c->next) line += c->ch;
    blocks.push_back(b);
    lines.push_back(std::move(line));
  }
  const std::vector<std::u16string> indented = ReindentCodeLines(lines);
  bool caretLost = false;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    chunk& block = *blocks[i];
    // Only ASCII spaces are removed. When the caret character is among them, the caret goes to the
    // first character of its block after the rewrite.
    while (block.firstChar && block.firstChar->ch == u' ') {
      if (block.firstChar == chapter.currentChar) caretLost = true;
      DeleteCharacter(block.firstChar);
    }
    const int indent = LeadingSpaces(indented[i]);
    // The count comes from the recomputed line, so only the leading spaces change and the block's
    // other characters stay as they were.
    for (int k = 0; k < indent; ++k) CreateCharacter(u" ", nullptr, block.firstChar, block);
    // A block left without characters is refilled through FillBlock with an empty line.
    if (!block.firstChar) FillBlock(block, u"", true);
  }
  if (caretLost) chapter.currentChar = chapter.currentBlock->firstChar;
  chapter.modified = true;
  PlaceTree(*chapter.root, geometry);
  return true;
}

}  // namespace zerrin
