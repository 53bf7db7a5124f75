// Writing the chapter tree back to its file.

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/chunk_ops.h"
#include "document/run_text.h"
#include "document/xml_cursor.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Characters counted into Count_Input are code units 0x3400 through 0xF7FF plus U+25A1 and U+25CB.
// A supplementary character counts once, through the high surrogate held in `ch`.
bool CountsAsInput(char16_t c) { return (c >= 0x3400 && c <= 0xF7FF) || c == 0x25A1 || c == 0x25CB; }

// "C" when the children are chained in the main direction, "R" otherwise, then their number.
std::u16string TypeOf(const chunk& container) {
  // Example: children reached a -next-> b -down-> c end with a step along `down`, giving "R3". A
  // container with no children gives "R0".
  const ChildCount n = CountChildren(container);
  return Format(u"%s%d", n.lastStepNext ? u"C" : u"R", n.count);
}

// Character-holding nodes become a Chunk carrying their run text and no Type. Containers and group
// nodes recurse into their children. Every other kind, such as separators and pictures, is left
// out of the file.
void WriteChild(CXmlCursor& xml, const chunk& node, int* inputCount) {
  if (HoldsCharacters(node)) {
    xml.AddElement(u"Chunk");
    xml.SetElementText(BlockText(node, inputCount));
  } else if (node.type == kContainer || node.type == kGroupNode) {
    xml.AddElement(u"Chunk");
    xml.SetAttribute(u"Type", TypeOf(node));
    xml.EnterElement();
    for (const chunk* c = node.first; c; c = NextChild(*c)) WriteChild(xml, *c, inputCount);
    xml.LeaveElement();
  }
}

// Each attribute is written only when it differs from its default: zero, or the page text size for
// Size. Ver, PL and HLine are omitted for a new chapter.
void WriteParagraph(CXmlCursor& xml, const chunk& p, const PageGeometry& s, bool newChapter, int* inputCount) {
  xml.AddElement(u"Chunk");
  xml.SetAttribute(u"Type", TypeOf(p));
  // Only paragraphs of level 2 carry their own face name.
  const bool face = !p.fontName.empty() && p.level == 2;
  if (face) xml.SetAttribute(u"FontName", p.fontName);
  if (p.line != 0) xml.SetAttribute(u"Line", p.line);
  if (p.size != s.textSize) xml.SetAttribute(u"Size", p.size);
  if (face) xml.SetAttribute(u"FontName", p.fontName);
  if (p.code != 0) xml.SetAttribute(u"Code", p.code);
  if (!newChapter) {
    if (p.ver != 0) xml.SetAttribute(u"Ver", p.ver);
    if (p.pl != 0) xml.SetAttribute(u"PL", p.pl);
    if (p.hLine != 0) xml.SetAttribute(u"HLine", p.hLine);
  }
  if (HoldsCharacters(p)) {
    // A block standing directly under the root: its text becomes the paragraph's own text,
    // which the reader takes as the paragraph's single block.
    xml.SetElementText(BlockText(p, inputCount));
    return;
  }
  xml.EnterElement();
  for (const chunk* c = p.first; c; c = NextChild(*c)) WriteChild(xml, *c, inputCount);
  xml.LeaveElement();
}

// True when the root has at most one paragraph, and that paragraph's only block holds nothing or
// just a carriage return. A block standing directly under the root is treated as its own
// paragraph's block.
bool IsEmptyChapter(const chunk& root) {
  const chunk* p = root.first;
  if (p == nullptr) return true;
  if (NextChild(*p) != nullptr) return false;
  const chunk* b = HoldsCharacters(*p) ? p : p->first;
  if (b == nullptr) return true;
  // A paragraph with a second block is not empty; this check is skipped when the paragraph is
  // itself the block.
  if (b != p && NextChild(*b) != nullptr) return false;
  const charItem* c = b->firstChar;
  return c == nullptr || (c->ch == u'\r' && c->next == nullptr);
}

// A successful write becomes SaveOutcome::Written; a failed one passes on WriteChapterXml's error.
Result<SaveOutcome> Store(std::u16string_view path, const std::u16string& xml) {
  if (Status written = WriteChapterXml(path, xml); !written) return written.error();
  return SaveOutcome::Written;
}

}  // namespace

// Flattens the characters, with their surrogate halves and F/T run numbers, into run text via
// WriteRunText. `inputCount` is only incremented here, never reset; a null pointer disables
// counting.
std::u16string BlockText(const chunk& block, int* inputCount) {
  std::vector<MarkedChar> chars;
  for (const charItem* c = block.firstChar; c; c = c->next) {
    if (inputCount && CountsAsInput(c->ch)) ++*inputCount;
    chars.push_back(MarkedChar{c->ch, c->low, c->fMark, c->tMark});
  }
  return WriteRunText(chars);
}

std::u16string ChapterXml(Chapter& chapter, const PageGeometry& geometry, bool newChapter) {
  // For a new chapter `count` stays null, so nothing is counted and Count_Input is not written.
  // Otherwise chapter.inputCount is reset to zero and recounted during the walk.
  int* count = newChapter ? nullptr : &chapter.inputCount;
  if (count) *count = 0;
  CXmlCursor xml;
  xml.AddElement(u"Page");
  xml.EnterElement();
  xml.AddElement(u"Body");
  if (chapter.root) {
    const chunk& root = *chapter.root;
    xml.SetAttribute(u"Type", TypeOf(root));
    xml.EnterElement();
    for (const chunk* p = root.first; p; p = NextChild(*p)) {
      // Root children of any other kind are dropped from the file.
      if (p->type == kContainer || p->type == kGroupNode || HoldsCharacters(*p)) {
        WriteParagraph(xml, *p, geometry, newChapter, count);
      }
    }
    xml.LeaveElement();
  }
  xml.LeaveElement();
  // Written only after the whole tree has been walked, once the count is complete.
  if (count) xml.SetAttribute(u"Count_Input", *count);
  return xml.GetDocument();
}

Result<SaveOutcome> SaveChapter(Chapter& chapter, std::u16string_view path, const PageGeometry& geometry) {
  // Order matters. An unedited damaged chapter reports NotModified rather than an error, and an
  // empty chapter leaves the file untouched.
  if (!chapter.modified) return SaveOutcome::NotModified;
  if (chapter.damaged) return MakeError(ErrorCode::Refused, kDamagedChapter);
  if (!chapter.root || IsEmptyChapter(*chapter.root)) return SaveOutcome::EmptyChapter;
  return Store(path, ChapterXml(chapter, geometry, false));
}

// Unlike SaveChapter, an empty chapter is still written. The XML carries no Ver, PL, HLine or
// Count_Input.
Result<SaveOutcome> SaveNewChapter(Chapter& chapter, std::u16string_view path, const PageGeometry& geometry) {
  if (!chapter.modified) return SaveOutcome::NotModified;
  if (chapter.damaged) return MakeError(ErrorCode::Refused, kDamagedChapter);
  return Store(path, ChapterXml(chapter, geometry, true));
}

}  // namespace zerrin
