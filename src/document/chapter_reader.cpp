// Reading a chapter file into the chapter tree.

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/chunk_ops.h"
#include "document/run_text.h"
#include "document/xml_cursor.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

int IntAttribute(const CXmlCursor& xml, std::u16string_view name, int missing) {
  const std::u16string v = xml.GetAttribute(name);
  return v.empty() ? missing : WideToInt(v);
}

// Reads one block from the current element (its text, "Size" and "Code") after `previous`.
// Returns the block, or null when it held no character and was dropped.
chunk* ReadBlock(Chapter& chapter, const PageGeometry& s, const CXmlCursor& xml, chunk& paragraph,
                 chunk* previous) {
  chunk* block = AddChild(kCharBlock, 3, &paragraph, previous);
  block->size = static_cast<std::int16_t>(IntAttribute(xml, u"Size", s.textSize));
  (void)IntAttribute(xml, u"FrameStyle", 0);  // read, not used
  if (const int code = IntAttribute(xml, u"Code", 0); code != 0) {
    block->code = static_cast<std::int16_t>(code);
    paragraph.code = 1;
    block->size = s.codeSize;
    paragraph.size = s.codeSize;
  }
  charItem* last = nullptr;
  for (const MarkedChar& m : ParseRunText(xml.GetElementText())) {
    auto item = std::make_unique<charItem>();
    item->ch = m.ch;
    item->low = m.low;
    item->fMark = m.fMark;
    item->tMark = m.tMark;
    item->size = block->size;
    item->owner = block;
    item->prev = last;
    if (last) {
      last->next = item.get();
    } else {
      block->firstChar = item.get();
    }
    last = item.release();  // owned by the block's list
  }
  if (block->firstChar == nullptr) {
    chapter.modified = true;
    DeleteNode(block);
    return nullptr;
  }
  return block;
}

void ReadParagraphAttributes(const PageGeometry& s, const CXmlCursor& xml, chunk& p) {
  SetBlockFont(p, xml.GetAttribute(u"FontName"));
  p.size = static_cast<std::int16_t>(IntAttribute(xml, u"Size", s.textSize));
  if (const int code = IntAttribute(xml, u"Code", 0); code != 0) {
    p.code = static_cast<std::int16_t>(code);
    p.size = s.codeSize;
  }
  // A present "Line" sets the style, a negative one counting as none.
  p.line = static_cast<std::int16_t>(std::max(0, IntAttribute(xml, u"Line", 0)));
  p.ver = static_cast<std::int16_t>(IntAttribute(xml, u"Ver", 0));
  p.pl = static_cast<std::int16_t>(IntAttribute(xml, u"PL", -1));
  p.hLine = static_cast<std::int16_t>(IntAttribute(xml, u"HLine", 0));
}

chunk& PrepareRoot(Chapter& chapter, const PageGeometry& s) {
  chapter.root = CreateRoot(s);
  chunk& root = *chapter.root;
  root.auxR = root.auxG = root.auxB = 0;
  root.mainR = root.mainG = root.mainB = 0;
  root.x = static_cast<std::int16_t>(s.ChapterX());
  return root;
}

// `xml` up to the end of its last paragraph element that is closed, with the body and the page
// closed after it. Text in the file is escaped, so every "<Chunk" and "</Chunk>" is markup.
std::u16string WholeParagraphs(std::u16string_view xml) {
  const std::size_t body = xml.find(u"<Body");
  if (body == std::u16string_view::npos) return std::u16string(xml);
  std::size_t kept = xml.find(u'>', body);
  if (kept == std::u16string_view::npos) return std::u16string(xml);
  ++kept;
  int depth = 0;
  for (std::size_t at = xml.find(u"Chunk", kept); at != std::u16string_view::npos; at = xml.find(u"Chunk", at + 5)) {
    if (at >= 2 && xml.substr(at - 2, 2) == u"</") {
      if (--depth == 0) kept = at + 6;
    } else if (at >= 1 && xml[at - 1] == u'<') {
      const std::size_t end = xml.find(u'>', at);
      if (end == std::u16string_view::npos) break;
      if (xml[end - 1] == u'/') {
        if (depth == 0) kept = end + 1;
      } else {
        ++depth;
      }
    }
  }
  return std::u16string(xml.substr(0, kept)) + u"</Body></Page>";
}

void MakeFirstBlockCurrent(Chapter& chapter) {
  chapter.currentBlock = FindFirstBlock(chapter.root.get());
  chapter.currentChar = chapter.currentBlock ? chapter.currentBlock->firstChar : nullptr;
}

}  // namespace

Result<LoadedChapter> ReadChapter(std::u16string_view path, const PageGeometry& geometry) {
  Result<ChapterText> text = ReadChapterText(path);
  if (!text) return text.error();
  Result<LoadedChapter> loaded = ParseChapter(text->xml, geometry);
  // Symbols that stopped decoding part-way leave a chapter that looks whole but is not.
  if (loaded && !text->intact) loaded->chapter.damaged = true;
  return loaded;
}

Result<LoadedChapter> ParseChapter(std::u16string_view text, const PageGeometry& geometry) {
  CXmlCursor xml;
  xml.SetDocument(text);
  // A broken document (most often one cut short) is read up to its last whole paragraph; the
  // chapter is marked as damaged.
  const bool damaged = !xml.GetParseMessage().empty();
  if (damaged) xml.SetDocument(WholeParagraphs(text));
  if (!xml.FindElement(u"Page")) return MakeError(ErrorCode::WrongKind);
  const std::u16string countError = xml.GetAttribute(u"Count_Error");
  const bool allowed = countError.empty() || countError == u"0" || xml.GetAttribute(u"Count_Ensure1").empty();
  if (!allowed) return MakeError(ErrorCode::Refused);

  LoadedChapter loaded;
  Chapter& chapter = loaded.chapter;
  chapter.damaged = damaged;
  chapter.columnDistance = IntAttribute(xml, u"ColumnDis", 50);
  loaded.indentDiffers = IntAttribute(xml, u"Retract", 0) != geometry.indent;

  xml.EnterElement();
  const bool hasBody = xml.FindElement(u"Body");
  (void)xml.GetAttribute(u"Type");  // informational only
  chunk& root = PrepareRoot(chapter, geometry);
  if (hasBody && xml.EnterElement()) {
    chunk* lastParagraph = nullptr;
    while (xml.FindElement(u"Chunk")) {
      chunk* paragraph = AddChild(kContainer, 2, &root, lastParagraph);
      paragraph->size = geometry.textSize;
      chunk* lastBlock = nullptr;
      xml.EnterElement();
      bool anyChild = false;
      while (xml.FindElement(u"Chunk")) {
        anyChild = true;
        if (chunk* b = ReadBlock(chapter, geometry, xml, *paragraph, lastBlock)) lastBlock = b;
      }
      xml.LeaveElement();
      // A paragraph element without block elements is its own single block.
      if (!anyChild) {
        if (chunk* b = ReadBlock(chapter, geometry, xml, *paragraph, nullptr)) lastBlock = b;
      }
      if (paragraph->first == nullptr) {
        DeleteNode(paragraph);
        continue;
      }
      ReadParagraphAttributes(geometry, xml, *paragraph);
      lastParagraph = paragraph;
    }
    xml.LeaveElement();
  }
  if (root.first == nullptr) AddEmptyParagraph(root);
  MakeFirstBlockCurrent(chapter);
  return loaded;
}

Chapter MakeEmptyChapter(const PageGeometry& geometry) {
  Chapter chapter;
  AddEmptyParagraph(PrepareRoot(chapter, geometry));
  MakeFirstBlockCurrent(chapter);
  return chapter;
}

}  // namespace zerrin
