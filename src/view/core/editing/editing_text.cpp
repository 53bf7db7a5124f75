#include "view/core/editing/editing_text.h"

#include <algorithm>
#include <vector>

#include "document/chunk_ops.h"
#include "view/core/layout/line_filling.h"
#include "view/core/page/page_edits.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace zerrin {
namespace {

constexpr char16_t kCr = u'\r';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Calls f(line) for every character block of `node` (itself when it is one), in reading order.
template <class F>
void ForEachLine(chunk& node, F&& f) {
  if (HoldsCharacters(node)) {
    f(node);
    return;
  }
  for (chunk* c = node.first; c; c = NextChild(*c)) ForEachLine(*c, f);
}

// Plain paragraphs are wrapped text: the carriage returns that end their lines are not text.
bool IsWrapped(const chunk& paragraph) { return !paragraph.code && !(paragraph.first && paragraph.first->code) && paragraph.type == kContainer; }

bool Counts(const charItem& c, bool wrapped) { return !wrapped || c.ch != kCr; }

int OffsetOf(chunk& paragraph, const charItem* item) {
  const bool wrapped = IsWrapped(paragraph);
  int offset = 0;
  bool found = false;
  ForEachLine(paragraph, [&](chunk& line) {
    for (const charItem* c = line.firstChar; c && !found; c = c->next) {
      if (c == item) {
        found = true;
        return;
      }
      if (Counts(*c, wrapped)) ++offset;
    }
  });
  return offset;
}

// Takes a character out of its block without freeing it.
void Unlink(charItem* c) {
  if (c->prev) {
    c->prev->next = c->next;
  } else if (c->owner) {
    c->owner->firstChar = c->next;
  }
  if (c->next) c->next->prev = c->prev;
  c->prev = c->next = nullptr;
  c->owner = nullptr;
}

void Reflow(chunk& paragraph, const PageGeometry& geometry) {
  if (IsWrapped(paragraph)) ReflowParagraph(paragraph, geometry);
}

// Re-flows the caret's paragraph keeping the caret at its place in the text.
void ReflowAtCaret(Chapter& chapter, const PageGeometry& geometry) {
  const TextPlace place = PlaceOfCaret(chapter);
  if (!place.paragraph || !IsWrapped(*place.paragraph)) return;
  ReflowParagraph(*place.paragraph, geometry);
  PutCaret(chapter, place);
}

// Whether the node holds text: a character block anything but carriage returns, a picture
// always, a container when one of its children does.
bool HoldsText(const chunk& node) {
  if (node.type == kPictureBlock || node.type == kCharPictureBlock) return true;
  if (HoldsCharacters(node)) {
    for (const charItem* c = node.firstChar; c; c = c->next)
      if (c->ch != kCr) return true;
    return false;
  }
  for (const chunk* c = node.first; c; c = NextChild(*c))
    if (HoldsText(*c)) return true;
  return false;
}

chunk* LastLineOf(chunk& node) {
  if (HoldsCharacters(node)) return &node;
  chunk* last = nullptr;
  for (chunk* c = node.first; c; c = NextChild(*c)) last = c;
  for (chunk* c = last; c; c = c->up ? c->up : c->prev)
    if (chunk* line = LastLineOf(*c)) return line;
  return nullptr;
}

// The line before `line`: the last line of its previous sibling or, when it has none, of the
// previous sibling of its nearest ancestor below the root.
chunk* PreviousLine(chunk& line) {
  for (chunk* node = &line; node && node->parent;) {
    for (chunk* sib = node->up ? node->up : node->prev; sib; sib = sib->up ? sib->up : sib->prev)
      if (chunk* found = LastLineOf(*sib)) return found;
    node = node->parent;
    if (!node->parent) return nullptr;
  }
  return nullptr;
}

// Inserts the characters of `text` (surrogate pairs as one) before the caret's character.
void InsertBefore(Chapter& chapter, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t n = IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
    CreateCharacter(text.substr(i, n), chapter.currentChar->prev, chapter.currentChar, *chapter.currentBlock);
    i += n - 1;
  }
}

// One character of text (not a control character of the keyboard) typed at the caret.
void InsertTyped(Chapter& chapter, std::u16string_view unit, const PageGeometry& geometry) {
  chunk* block = chapter.currentBlock;
  charItem* item = chapter.currentChar;
  const bool wasFull = IsLineFull(*block, geometry);
  if (wasFull && !item->next) {
    // At the end of a full line the character opens the next line.
    chunk* next = NextChild(*block);
    if (next && HoldsCharacters(*next) && next->firstChar) {
      chapter.currentBlock = next;
      chapter.currentChar = next->firstChar;
      const bool nextFull = IsLineFull(*next, geometry);
      InsertBefore(chapter, unit);
      if (nextFull && !IsCodeLine(*next)) ReflowAtCaret(chapter, geometry);
      return;
    }
    Caret caret{block, item};
    InsertWithLineFilling(caret, MarkedChar{unit[0], unit.size() > 1 ? unit[1] : u'\0', 0, 0}, geometry);
    chapter.currentBlock = caret.block;
    chapter.currentChar = caret.item;
    return;
  }
  InsertBefore(chapter, unit);
  // A full line now overflows: its end goes on to the following lines.
  if (wasFull && !IsCodeLine(*block)) ReflowAtCaret(chapter, geometry);
}

// Enter outside a code line with a following line: the paragraph is split at the caret.
void SplitParagraph(Chapter& chapter, const PageGeometry& geometry) {
  chunk* block = chapter.currentBlock;
  chunk* paragraph = ParagraphOf(*block);
  chunk* fresh = nullptr;
  chunk* line = nullptr;
  if (paragraph == block) {
    line = AddChild(kCharBlock, block->level, block->parent, block);
    fresh = line;
  } else {
    fresh = AddChild(paragraph->type, paragraph->level, paragraph->parent, paragraph);
    fresh->size = paragraph->size;
    fresh->code = paragraph->code;
    fresh->line = paragraph->line;
    fresh->fontName = paragraph->fontName;
    line = AddChild(kCharBlock, block->level, fresh, nullptr);
  }
  line->size = block->size;
  line->code = block->code;
  line->fontName = block->fontName;
  FillBlock(*line, u"", true);
  charItem* end = line->firstChar;
  // The caret's character and everything after it, without the carriage returns that end
  // wrapped lines, moves to the new paragraph.
  const bool wrapped = IsWrapped(*paragraph);
  std::vector<chunk*> emptied;
  for (chunk* from = block; from; from = from == paragraph ? nullptr : NextChild(*from)) {
    if (!HoldsCharacters(*from)) continue;
    charItem* c = from == block ? chapter.currentChar : from->firstChar;
    while (c) {
      charItem* next = c->next;
      const bool lineEnd = !next && c->ch == kCr;
      if (!lineEnd) {
        Unlink(c);
        LinkCharacter(c, end->prev, end, *line);
      } else if (from != block && !wrapped) {
        Unlink(c);
        LinkCharacter(c, end->prev, end, *line);
      }
      c = next;
    }
    if (from != block) emptied.push_back(from);
    if (!wrapped) break;  // a code line splits alone
  }
  for (chunk* gone : emptied) DeleteNode(gone);
  if (fresh != line) Reflow(*fresh, geometry);
  chunk* first = FindFirstBlock(fresh);
  chapter.currentBlock = first;
  chapter.currentChar = first ? first->firstChar : nullptr;
}

void Enter(Chapter& chapter, const PageGeometry& geometry) {
  chunk* block = chapter.currentBlock;
  if (IsCodeLine(*block) && NextChild(*block)) {
    int spaces = 0;
    for (const charItem* c = block->firstChar; c && c->ch == u' '; c = c->next) ++spaces;
    const Caret caret = StartNewLine(*block, geometry);
    caret.block->code = block->code ? block->code : 1;
    caret.block->size = block->size;
    caret.block->fontName = block->fontName;
    chapter.currentBlock = caret.block;
    chapter.currentChar = caret.item;
    InsertBefore(chapter, std::u16string(static_cast<std::size_t>(spaces), u' '));
    return;
  }
  SplitParagraph(chapter, geometry);
}

bool HasCaret(const Chapter& chapter) {
  return chapter.root && chapter.currentBlock && HoldsCharacters(*chapter.currentBlock) && chapter.currentChar;
}

// The character block ended by a carriage return that keeps a paragraph whole.
void EnsureLineEnd(chunk& block) {
  const charItem* last = LastCharacter(block);
  if (!last || last->ch != kCr) CreateCharacter(u"\r", LastCharacter(block), nullptr, block);
}

}  // namespace

chunk* ParagraphOf(chunk& block) {
  chunk* node = &block;
  while (node->parent && node->parent->parent) node = node->parent;
  return node;
}

TextPlace PlaceOfCaret(const Chapter& chapter) {
  if (!chapter.currentBlock) return {};
  chunk* paragraph = ParagraphOf(*chapter.currentBlock);
  return TextPlace{paragraph, OffsetOf(*paragraph, chapter.currentChar)};
}

void PutCaret(Chapter& chapter, const TextPlace& place) {
  if (!place.paragraph) return;
  const bool wrapped = IsWrapped(*place.paragraph);
  int offset = 0;
  chunk* lastLine = nullptr;
  bool done = false;
  ForEachLine(*place.paragraph, [&](chunk& line) {
    if (done) return;
    lastLine = &line;
    for (charItem* c = line.firstChar; c; c = c->next) {
      if (!Counts(*c, wrapped)) continue;
      if (offset++ == place.offset) {
        chapter.currentBlock = &line;
        chapter.currentChar = c;
        done = true;
        return;
      }
    }
  });
  if (!done && lastLine) {
    chapter.currentBlock = lastLine;
    chapter.currentChar = LastCharacter(*lastLine);
  }
}

bool TypeCharacter(Chapter& chapter, char16_t ch, char16_t low, const PageGeometry& geometry) {
  if (!HasCaret(chapter)) return false;
  chapter.modified = true;
  if (ch == u'\b' || ch == u'\n') return false;
  // The flashing mark of the current character (set by a click) no longer stands anywhere.
  chapter.root->work8 = 0;
  if (ch == kCr) {
    Enter(chapter, geometry);
  } else {
    const char16_t unit[2] = {ch, low};
    InsertTyped(chapter, std::u16string_view(unit, low ? 2 : 1), geometry);
  }
  PlaceTree(*chapter.root, geometry);
  return true;
}

bool DeleteSelection(Chapter& chapter, const PageGeometry& geometry) {
  if (!chapter.root) return false;
  TextPlace place;
  std::vector<chunk*> touched;
  bool removed = false;
  ForEachLine(*chapter.root, [&](chunk& line) {
    for (charItem* c = line.firstChar; c;) {
      charItem* next = c->next;
      if (c->selected && c->ch != kCr) {
        chunk* paragraph = ParagraphOf(line);
        if (!removed) place = TextPlace{paragraph, OffsetOf(*paragraph, c)};
        if (touched.empty() || touched.back() != paragraph) touched.push_back(paragraph);
        DeleteCharacter(c);
        removed = true;
      }
      c = next;
    }
  });
  ClearSelection(*chapter.root);
  if (!removed) return false;
  for (chunk* paragraph : touched) Reflow(*paragraph, geometry);
  PutCaret(chapter, place);
  chapter.modified = true;
  PlaceTree(*chapter.root, geometry);
  return true;
}

bool DeleteForward(Chapter& chapter, const PageGeometry& geometry) {
  if (chapter.root && HasSelection(*chapter.root)) return DeleteSelection(chapter, geometry);
  if (!HasCaret(chapter)) return false;
  chunk* block = chapter.currentBlock;
  charItem* target = chapter.currentChar;
  if (target->ch == kCr) {
    // Before the end of a wrapped line, the next character is the first of the next line.
    chunk* next = IsCodeLine(*block) ? nullptr : block->next;
    if (!next || !next->firstChar || next->firstChar->ch == kCr) return false;
    target = next->firstChar;
  }
  const TextPlace place = PlaceOfCaret(chapter);
  DeleteCharacter(target);
  chapter.currentChar = nullptr;
  Reflow(*place.paragraph, geometry);
  PutCaret(chapter, place);
  chapter.modified = true;
  PlaceTree(*chapter.root, geometry);
  return true;
}

bool Backspace(Chapter& chapter, const PageGeometry& geometry) {
  if (!chapter.root) return false;
  if (HasSelection(*chapter.root)) return DeleteSelection(chapter, geometry);
  chunk* block = chapter.currentBlock;
  if (!block || !HoldsCharacters(*block)) return false;
  if (!block->firstChar) {
    // A line without anything: it goes, the caret to the end of the line before.
    chunk* previous = PreviousLine(*block);
    if (!previous) return false;
    DeleteNode(block);
    chapter.currentBlock = previous;
    chapter.currentChar = LastCharacter(*previous);
  } else if (charItem* item = chapter.currentChar ? chapter.currentChar : LastCharacter(*block); item->prev) {
    chapter.currentChar = item;
    const TextPlace place = PlaceOfCaret(chapter);
    DeleteCharacter(item->prev);
    TextPlace back = place;
    back.offset = place.offset - 1;
    // A shortened line takes characters back from the lines after it.
    Reflow(*place.paragraph, geometry);
    PutCaret(chapter, back);
  } else {
    chunk* previous = PreviousLine(*block);
    if (!previous) return false;
    bool droppedEmpty = false;
    while (previous && !previous->firstChar) {
      chunk* before = PreviousLine(*previous);
      DeleteNode(previous);
      previous = before;
      droppedEmpty = true;
    }
    if (!previous) {
      chapter.currentChar = block->firstChar;
    } else {
      chapter.currentBlock = previous;
      chapter.currentChar = LastCharacter(*previous);
    }
    if (!droppedEmpty) {
      // The line left behind goes when it holds no text, and its paragraph with it when that
      // holds none either. A line with text is not joined to the previous one.
      chunk* node = block;
      const bool crossLinked = !block->next && !block->prev && (block->up || block->down);
      while (!crossLinked && node->parent && node->parent->parent && !HoldsText(*node->parent) && node->level > 2)
        node = node->parent;
      if (!HoldsText(*node)) {
        chunk* paragraph = ParagraphOf(*block);
        DeleteNode(node);
        // A wrapped paragraph that lost a line closes up again.
        if (node != paragraph && paragraph->first && IsWrapped(*paragraph)) {
          if (ParagraphOf(*chapter.currentBlock) == paragraph) {
            ReflowAtCaret(chapter, geometry);
          } else {
            ReflowParagraph(*paragraph, geometry);
          }
        }
      }
    }
  }
  if (chapter.currentBlock) EnsureLineEnd(*chapter.currentBlock);
  chapter.modified = true;
  PlaceTree(*chapter.root, geometry);
  return true;
}

bool PasteText(Chapter& chapter, std::u16string_view text, const PageGeometry& geometry) {
  if (text.empty() || !HasCaret(chapter)) return false;
  chapter.modified = true;
  if (IsCodeLine(*chapter.currentBlock)) {
    chunk* paragraph = ParagraphOf(*chapter.currentBlock);
    auto openLine = [&](chunk& after) {
      const Caret caret = StartNewLine(after, geometry);
      caret.block->code = 1;
      caret.block->size = after.size;
      caret.block->fontName = after.fontName;
      chapter.currentBlock = caret.block;
      chapter.currentChar = caret.item;
    };
    openLine(*chapter.currentBlock);
    paragraph->code = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c == kCr) {
        openLine(*chapter.currentBlock);
      } else if (c == u'\n') {
        continue;
      } else if (c == u'\t') {
        InsertBefore(chapter, u" ");
      } else {
        const std::size_t n = IsHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
        InsertBefore(chapter, text.substr(i, n));
        i += n - 1;
      }
    }
  } else {
    // Runs between carriage returns go in whole and are wrapped once, as typing them one by one
    // would wrap them; each carriage return splits the paragraph.
    std::u16string run;
    auto flush = [&] {
      if (run.empty()) return;
      const TextPlace place = PlaceOfCaret(chapter);
      InsertBefore(chapter, run);
      Reflow(*place.paragraph, geometry);
      PutCaret(chapter, TextPlace{place.paragraph, place.offset + static_cast<int>(run.size() - std::count_if(run.begin(), run.end(), [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }))});
      run.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c == u'\n' || c == u'\u00AC' || c == u'\b') continue;
      if (c == kCr) {
        flush();
        Enter(chapter, geometry);
        continue;
      }
      run.push_back(c);
    }
    flush();
  }
  PlaceTree(*chapter.root, geometry);
  return true;
}

}  // namespace zerrin
