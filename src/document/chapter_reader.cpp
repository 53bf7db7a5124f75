// Reading a chapter file into the chapter tree.

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/chunk_ops.h"
#include "document/run_text.h"
#include "document/xml_cursor.h"
#include "platform/message_box.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

int IntAttribute(const CXmlCursor& xml, std::u16string_view name, int missing) {
  const std::u16string v = xml.GetAttribute(name);
  return v.empty() ? missing : WideToInt(v);
}

// Reads one block from the current element (its text, "Size" and "Code") after `previous`.
// Returns the block, or null when it held no character and was dropped.
chunk* ReadBlock(ChapterContext& ctx, const CXmlCursor& xml, chunk& paragraph, chunk* previous) {
  const PageSettings& s = ctx.settings;
  chunk* block = AddChild(kCharBlock, 3, &paragraph, previous);
  block->size = static_cast<std::int16_t>(IntAttribute(xml, u"Size", s.defaultTextSize));
  (void)IntAttribute(xml, u"FrameStyle", 0);  // read, not used
  if (const int code = IntAttribute(xml, u"Code", 0); code != 0) {
    block->code = static_cast<std::int16_t>(code);
    paragraph.code = 1;
    block->size = s.codeTextSize;
    paragraph.size = s.codeTextSize;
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
    ctx.modified = true;
    DeleteNode(block);
    return nullptr;
  }
  return block;
}

void ReadParagraphAttributes(ChapterContext& ctx, const CXmlCursor& xml, chunk& p) {
  const PageSettings& s = ctx.settings;
  SetBlockFont(p, xml.GetAttribute(u"FontName"));
  p.size = static_cast<std::int16_t>(IntAttribute(xml, u"Size", s.defaultTextSize));
  if (const int code = IntAttribute(xml, u"Code", 0); code != 0) {
    p.code = static_cast<std::int16_t>(code);
    p.size = s.codeTextSize;
  }
  // A present "Line" sets the style, a negative one counting as none.
  p.line = static_cast<std::int16_t>(std::max(0, IntAttribute(xml, u"Line", 0)));
  p.ver = static_cast<std::int16_t>(IntAttribute(xml, u"Ver", 0));
  p.pl = static_cast<std::int16_t>(IntAttribute(xml, u"PL", -1));
  p.hLine = static_cast<std::int16_t>(IntAttribute(xml, u"HLine", 0));
}

void ClearChildren(chunk& root) {
  while (root.first) DeleteNode(root.first);
}

void AddEmptyParagraph(chunk& root) {
  chunk* paragraph = AddChild(kContainer, 2, &root, nullptr);
  paragraph->size = root.size;
  chunk* block = AddChild(kCharBlock, 3, paragraph, nullptr);
  block->size = root.size;
  FillBlock(*block, u"", true);
}

chunk& PrepareRoot(ChapterContext& ctx) {
  const PageSettings& s = ctx.settings;
  if (ctx.chapterRoot) {
    ClearChildren(*ctx.chapterRoot);
  } else {
    ctx.chapterRoot = CreateRoot(RootGeometry{s.defaultTextSize, s.topMargin, s.leftMargin, s.pageWidth});
  }
  chunk& root = *ctx.chapterRoot;
  root.auxR = root.auxG = root.auxB = 0;
  root.mainR = root.mainG = root.mainB = 0;
  root.x = static_cast<std::int16_t>((s.pageWidth - s.textWidth) / 2 + 50);
  root.size = s.defaultTextSize;
  ctx.currentBlock = nullptr;
  ctx.currentChar = nullptr;
  return root;
}

void MakeFirstBlockCurrent(ChapterContext& ctx) {
  ctx.currentBlock = FindFirstBlock(ctx.chapterRoot.get());
  ctx.currentChar = ctx.currentBlock ? ctx.currentBlock->firstChar : nullptr;
}

}  // namespace

LoadResult LoadChapter(ChapterContext& ctx, std::u16string_view path) {
  const std::optional<std::u16string> xml = ReadChapterXml(path);
  if (!xml) {
    ShowMessage(u"文件不存在或正在使用中");
    return {LoadStatus::CannotOpen, false};
  }
  return LoadChapterXml(ctx, *xml);
}

LoadResult LoadChapterXml(ChapterContext& ctx, std::u16string_view text) {
  CXmlCursor xml;
  xml.SetDocument(text);
  if (!xml.FindElement(u"Page")) {
    if (ctx.hooks) ctx.hooks->ShowEmptyPage();
    return {LoadStatus::NoPage, false};
  }
  const std::u16string countError = xml.GetAttribute(u"Count_Error");
  const bool allowed = countError.empty() || countError == u"0" || xml.GetAttribute(u"Count_Ensure1").empty();
  if (!allowed) return {LoadStatus::Refused, false};

  LoadResult result{LoadStatus::Loaded, false};
  ctx.columnDistance = IntAttribute(xml, u"ColumnDis", 50);
  result.retractDiffers = IntAttribute(xml, u"Retract", 0) != ctx.settings.indent;

  xml.EnterElement();
  const bool hasBody = xml.FindElement(u"Body");
  (void)xml.GetAttribute(u"Type");  // informational only
  chunk& root = PrepareRoot(ctx);
  if (hasBody && xml.EnterElement()) {
    chunk* lastParagraph = nullptr;
    while (xml.FindElement(u"Chunk")) {
      chunk* paragraph = AddChild(kContainer, 2, &root, lastParagraph);
      paragraph->size = ctx.settings.defaultTextSize;
      chunk* lastBlock = nullptr;
      xml.EnterElement();
      bool anyChild = false;
      while (xml.FindElement(u"Chunk")) {
        anyChild = true;
        if (chunk* b = ReadBlock(ctx, xml, *paragraph, lastBlock)) lastBlock = b;
      }
      xml.LeaveElement();
      // A paragraph element without block elements is its own single block.
      if (!anyChild) {
        if (chunk* b = ReadBlock(ctx, xml, *paragraph, nullptr)) lastBlock = b;
      }
      if (paragraph->first == nullptr) {
        DeleteNode(paragraph);
        continue;
      }
      ReadParagraphAttributes(ctx, xml, *paragraph);
      lastParagraph = paragraph;
    }
    xml.LeaveElement();
  }
  if (root.first == nullptr) AddEmptyParagraph(root);
  MakeFirstBlockCurrent(ctx);
  if (ctx.hooks) ctx.hooks->LayOutLoadedChapter(root);
  return result;
}

void MakeEmptyChapter(ChapterContext& ctx) {
  chunk& root = PrepareRoot(ctx);
  AddEmptyParagraph(root);
  MakeFirstBlockCurrent(ctx);
}

}  // namespace zerrin
