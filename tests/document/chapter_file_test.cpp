/*
 * Checks reading and writing of chapter files. It covers parsing chapter XML into the chunk tree,
 * the rule that refuses a page, attribute defaults, the saved XML text, the outcomes of a save,
 * imported plain text, damaged files, failed writes and the scrambled UTF-16 stored form. The
 * ChapterFile fixture holds one Chapter and one PageGeometry. Load and LoadFile parse through
 * Keep, which moves the chapter in only when parsing succeeds, so a failed parse leaves the
 * previous tree for later checks. Tests set modified before saving, since an unmodified chapter is
 * skipped rather than written.
 */
#include "document/chapter_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "chapter_test_util.h"
#include "document/chapter_storage.h"
#include "document/imported_chapter.h"
#include "document/imported_chapter_xml.h"
#include "document/run_text.h"
#include "document/scramble.h"
#include "document/xml_cursor.h"

namespace zerrin {
namespace {

using test::Marks;
using test::Outline;
using test::TempFolder;

// What a parse gave: the chapter goes to the fixture only when one was read, as the page keeps
// the chapter it shows otherwise.
struct Loaded {
  bool ok = false;
  // code means something only when ok is false; on success Keep fills it with Refused.
  ErrorCode code = ErrorCode::Refused;
  // Copied from a successful parse: with Retract="2" it comes out false, and with no Retract it
  // comes out true.
  bool indentDiffers = false;
};

class ChapterFile : public ::testing::Test {
 protected:
  Loaded Keep(Result<LoadedChapter> r) {
    if (!r) return {false, r.error().code, false};
    chapter_ = std::move(r->chapter);
    return {true, ErrorCode::Refused, r->indentDiffers};
  }
  Loaded Load(const std::u16string& xml) { return Keep(ParseChapter(xml, geometry_)); }
  Loaded LoadFile(const std::u16string& path) { return Keep(ReadChapter(path, geometry_)); }
  std::u16string Save() {
    chapter_.modified = true;
    return ChapterXml(chapter_, geometry_, false);
  }
  // Records a failed save as a test failure and then returns NotModified, so the caller's
  // comparison still gets a value instead of reading an error.
  static SaveOutcome Outcome(const Result<SaveOutcome>& r) {
    EXPECT_TRUE(r.ok());
    return r.ok() ? *r : SaveOutcome::NotModified;
  }

  PageGeometry geometry_;
  Chapter chapter_;
};

// The page is refused, with Refused, only when Count_Error is nonzero and Count_Ensure1 is 1. If
// either attribute is zero, empty or absent, the page loads.
TEST_F(ChapterFile, LoadRule) {
  struct Case {
    const char16_t* page;
    bool loaded;
  } cases[] = {
      {u"<Page Count_Error=\"2\" Count_Ensure1=\"1\">", false},
      {u"<Page Count_Error=\"0\" Count_Ensure1=\"1\">", true},
      {u"<Page Count_Error=\"2\" Count_Ensure1=\"\">", true},
      {u"<Page Count_Error=\"2\">", true},
      {u"<Page Count_Ensure1=\"1\">", true},
      {u"<Page>", true},
  };
  for (const auto& c : cases) {
    // Clearing the root first lets the check below tell whether this case built a tree, since a
    // refused parse keeps whatever was there.
    chapter_.root.reset();
    const Loaded r = Load(std::u16string(c.page) + u"<Body><Chunk>abc</Chunk></Body></Page>");
    EXPECT_EQ(r.ok, c.loaded) << WideToUtf8(c.page);
    if (!r.ok) {
      EXPECT_EQ(r.code, ErrorCode::Refused);
    }
    EXPECT_EQ(chapter_.root != nullptr, c.loaded) << WideToUtf8(c.page);
  }
}

// Text placed directly in a paragraph Chunk becomes a level 2 container holding one level 3
// character block, and the caret is put on that block's first character.
TEST_F(ChapterFile, ParagraphWithoutBlocksIsItsOwnBlock) {
  ASSERT_EQ(Load(u"<Page><Body Type=\"C1\"><Chunk>abc</Chunk></Body></Page>").ok, true);
  EXPECT_EQ(Outline(*chapter_.root), u"abc$");
  const chunk* p = chapter_.root->first;
  EXPECT_EQ(p->type, kContainer);
  EXPECT_EQ(p->level, 2);
  EXPECT_EQ(p->first->type, kCharBlock);
  EXPECT_EQ(p->first->level, 3);
  EXPECT_EQ(chapter_.currentBlock, p->first);
  EXPECT_EQ(chapter_.currentChar->ch, u'a');
}

TEST_F(ChapterFile, LoadDefaultsAndAttributes) {
  // The geometry's sizes become the sizes of paragraphs that give none: 28 for plain paragraphs
  // and 20 for code paragraphs.
  geometry_.textSize = 28;
  geometry_.codeSize = 20;
  const Loaded r = Load(
      u"<Page ColumnDis=\"70\" Retract=\"2\"><Body>"
      u"<Chunk Type=\"R1\"><Chunk>plain</Chunk></Chunk>"
      u"<Chunk Type=\"R1\" FontName=\"楷体\" Line=\"-3\" Size=\"65566\" Ver=\"4\" PL=\"7\" HLine=\"2\"><Chunk>x</Chunk></Chunk>"
      u"<Chunk Type=\"R1\" FontName=\"默认\" Line=\"5\"><Chunk Code=\"1\">int</Chunk></Chunk>"
      u"<Chunk Type=\"R1\" Code=\"1\"><Chunk>y</Chunk></Chunk>"
      u"</Body></Page>");
  ASSERT_EQ(r.ok, true);
  EXPECT_FALSE(r.indentDiffers);
  EXPECT_EQ(chapter_.columnDistance, 70);
  const chunk& root = *chapter_.root;
  // The expectation works out to 150 / 2 + 50 = 125.
  EXPECT_EQ(root.x, (1000 - 850) / 2 + 50);
  EXPECT_EQ(root.size, 28);
  EXPECT_EQ(root.mainB, 0);
  const chunk* p1 = root.first;
  EXPECT_EQ(p1->size, 28);
  EXPECT_EQ(p1->pl, -1);
  EXPECT_EQ(p1->line, 0);
  EXPECT_TRUE(p1->fontName.empty());
  const chunk* p2 = p1->next;
  EXPECT_EQ(p2->fontName, u"楷体");
  EXPECT_EQ(p2->line, 0);   // negative counts as none
  // 65566 - 65536 = 30, its low 16 bits.
  EXPECT_EQ(p2->size, 30);  // read as a 16-bit value
  EXPECT_EQ(p2->ver, 4);
  EXPECT_EQ(p2->pl, 7);
  EXPECT_EQ(p2->hLine, 2);
  const chunk* p3 = p2->next;
  // A FontName holding the default name reads as no font name at all.
  EXPECT_TRUE(p3->fontName.empty());
  EXPECT_EQ(p3->line, 5);
  EXPECT_EQ(p3->code, 1);           // from its code block
  EXPECT_EQ(p3->first->code, 1);
  EXPECT_EQ(p3->first->size, 20);
  const chunk* p4 = p3->next;
  // A Code attribute on the paragraph alone is enough to give it the code size.
  EXPECT_EQ(p4->code, 1);
  EXPECT_EQ(p4->size, 20);
  // Without Retract the parse reports a differing indent, and without ColumnDis the distance falls
  // back to 50.
  EXPECT_TRUE(Load(u"<Page><Body/></Page>").indentDiffers);
  EXPECT_EQ(chapter_.columnDistance, 50);
}

// An empty Body still loads. A root other than Page, or text that is not XML, gives WrongKind and,
// through Keep, leaves the loaded tree untouched.
TEST_F(ChapterFile, EmptyChaptersAndDocumentsThatAreNone) {
  ASSERT_EQ(Load(u"<Page><Body></Body></Page>").ok, true);
  EXPECT_EQ(Outline(*chapter_.root), u"$");
  EXPECT_EQ(Load(u"<Other/>").code, ErrorCode::WrongKind);
  EXPECT_EQ(Load(u"garbage").code, ErrorCode::WrongKind);
  EXPECT_EQ(Outline(*chapter_.root), u"$");  // the chapter tree is left alone
}

TEST_F(ChapterFile, MissingFileGivesTheMessageToShow) {
  TempFolder dir;
  const Result<LoadedChapter> r = ReadChapter(dir.File(u"absent.xml"), geometry_);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), MakeError(ErrorCode::NotFound, u"文件不存在或正在使用中"));
}

// A chapter file cut off anywhere (a crash of another program, a copy that stopped) loads what
// can be read, marked as damaged, and a save never writes that shorter chapter back.
TEST_F(ChapterFile, TruncatedFilesAreDamagedNotShorterChapters) {
  TempFolder dir;
  const std::u16string path = dir.File(u"0001_c.xml");
  std::u16string text;
  // Forty lines cycling through nine consecutive characters starting at u'一' make a file long
  // enough to cut in many places.
  for (int i = 0; i < 40; ++i) text += u"第" + std::u16string(1, static_cast<char16_t>(u'一' + i % 9)) + u"行文字\n";
  ASSERT_TRUE(WriteImportedChapter(path, text));
  const std::string whole = *ReadFileBytes(path);
  ASSERT_TRUE(ReadChapter(path, geometry_));
  // Cut at a group of symbols (8 bytes), inside a group, and inside a code unit.
  for (std::size_t keep : {whole.size() / 2 / 8 * 8, whole.size() / 2 / 8 * 8 + 2, whole.size() - 3, std::size_t{40}}) {
    // The cuts are at half the file rounded down to a multiple of 8, two bytes past that, three
    // bytes short of the end (an odd length), and at 40 bytes.
    SCOPED_TRACE(keep);
    ASSERT_TRUE(WriteFileAtomic(path, whole.substr(0, keep)));
    Result<LoadedChapter> r = ReadChapter(path, geometry_);
    if (!r) {
      // Cut before the chapter's first element: nothing of a chapter is left.
      EXPECT_EQ(r.error().code, ErrorCode::WrongKind);
      continue;
    }
    EXPECT_TRUE(r->chapter.damaged);
    // modified is set so the save is attempted rather than skipped as NotModified. It must be
    // refused with kDamagedChapter and leave the cut bytes on disk.
    r->chapter.modified = true;
    const Result<SaveOutcome> saved = SaveChapter(r->chapter, path, geometry_);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), MakeError(ErrorCode::Refused, kDamagedChapter));
    EXPECT_EQ(ReadFileBytes(path), whole.substr(0, keep));
  }
  // What can be read is there: the first lines of a file cut in its middle.
  ASSERT_TRUE(WriteFileAtomic(path, whole.substr(0, whole.size() / 2 / 8 * 8)));
  const Result<LoadedChapter> half = ReadChapter(path, geometry_);
  ASSERT_TRUE(half);
  // The first character of the first block is the first character of the text, so reading kept the
  // start of the file.
  EXPECT_EQ(half->chapter.root->first->first->firstChar->ch, u'第');
  // A foreign character inside the stored symbols.
  std::string spoiled = whole;
  // whole.size() / 2 / 2 * 2 is an even index near the middle, the low byte of a code unit, so
  // exactly one stored unit gets the foreign character.
  spoiled[whole.size() / 2 / 2 * 2] = '!';
  ASSERT_TRUE(WriteFileAtomic(path, spoiled));
  const Result<LoadedChapter> foreign = ReadChapter(path, geometry_);
  ASSERT_TRUE(foreign);
  EXPECT_TRUE(foreign->chapter.damaged);
  // A whole file is not damaged.
  ASSERT_TRUE(WriteFileAtomic(path, whole));
  EXPECT_FALSE(ReadChapter(path, geometry_)->chapter.damaged);
}

// The expected text shows the saved form: CR LF after every tag, and Type R1 for the one-block
// paragraph but C2 for the body and for the two-block paragraph. The second paragraph's attributes
// come in the order FontName, Line, Size.
TEST_F(ChapterFile, SaveWritesTheFileFormat) {
  Load(u"<Page><Body><Chunk Type=\"R1\" Size=\"30\"><Chunk>山[T3]高[/T]水</Chunk></Chunk>"
       u"<Chunk Type=\"R1\" Size=\"24\" FontName=\"楷体\" Line=\"2\" PL=\"0\"><Chunk>[F1]□[/F]○a</Chunk><Chunk>b</Chunk></Chunk>"
       u"</Body></Page>");
  EXPECT_EQ(WideToUtf8(Save()),
            "<Page Count_Input=\"5\">\r\n"
            "<Body Type=\"C2\">\r\n"
            "<Chunk Type=\"R1\" PL=\"-1\">\r\n"
            "<Chunk>山[T3]高[/T]水</Chunk>\r\n"
            "</Chunk>\r\n"
            "<Chunk Type=\"C2\" FontName=\"楷体\" Line=\"2\" Size=\"24\">\r\n"
            "<Chunk>[F1]□[/F]○a</Chunk>\r\n"
            "<Chunk>b</Chunk>\r\n"
            "</Chunk>\r\n"
            "</Body>\r\n"
            "</Page>\r\n");
  // Saving also puts the number it wrote as Count_Input back into inputCount.
  EXPECT_EQ(chapter_.inputCount, 5);
  chapter_.modified = true;
  // With the last argument true, the same chapter is written without Count_Input and without
  // PL="-1".
  EXPECT_EQ(WideToUtf8(ChapterXml(chapter_, geometry_, true)),
            "<Page>\r\n<Body Type=\"C2\">\r\n<Chunk Type=\"R1\">\r\n<Chunk>山[T3]高[/T]水</Chunk>\r\n</Chunk>\r\n"
            "<Chunk Type=\"C2\" FontName=\"楷体\" Line=\"2\" Size=\"24\">\r\n<Chunk>[F1]□[/F]○a</Chunk>\r\n"
            "<Chunk>b</Chunk>\r\n</Chunk>\r\n</Body>\r\n</Page>\r\n");
}

// Neither NotModified nor EmptyChapter touches the file on disk, while SaveNewChapter writes even
// an empty chapter.
TEST_F(ChapterFile, SaveSkipsUnmodifiedAndEmptyChapters) {
  TempFolder dir;
  const std::u16string path = dir.File(u"0001_c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"old text\n"));
  const auto before = ReadFileBytes(path);
  Load(u"<Page><Body><Chunk>new</Chunk></Body></Page>");
  chapter_.modified = false;
  EXPECT_EQ(Outcome(SaveChapter(chapter_, path, geometry_)), SaveOutcome::NotModified);
  chapter_ = MakeEmptyChapter(geometry_);
  chapter_.modified = true;
  EXPECT_EQ(Outcome(SaveChapter(chapter_, path, geometry_)), SaveOutcome::EmptyChapter);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(Outcome(SaveNewChapter(chapter_, path, geometry_)), SaveOutcome::Written);  // no empty-chapter test
  EXPECT_NE(ReadFileBytes(path), before);
}

// Builds a chapter through the editor's own operations and checks that it survives a save and a
// load with every character and both marks.
TEST_F(ChapterFile, EditorChaptersRoundTripThroughTheFile) {
  chapter_ = MakeEmptyChapter(geometry_);
  chunk* block = chapter_.currentBlock;
  charItem* cr = block->firstChar;
  // Inserts each character just before cr, the block's first character item, so the text keeps its
  // typing order. A high surrogate takes its low surrogate along, making 𠀀 and 😀 single
  // characters, and each character gets the given fMark and tMark.
  auto type = [&](std::u16string_view text, std::int16_t f, std::int16_t t) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF) ? 2 : 1;
      charItem* c = CreateCharacter(text.substr(i, n), cr->prev, cr, *block);
      c->fMark = f;
      c->tMark = t;
      i += n - 1;
    }
  };
  // Bracketed text that looks like footnote or mark markup must come back as plain characters.
  type(u"𠀀😀 [Footnote 1: see p. 3] [Transcriber's note] pasted [T3] and [/F].", 0, 0);
  type(u"双标", 4, 17);
  type(u"[/T]", 0, 2);
  // i % 3 ? i : 0 gives fMark 1, 2, 0, 4, 5, 0 and so on, mixing zero and nonzero marks.
  for (int i = 1; i <= 40; ++i) type(u"字", static_cast<std::int16_t>(i % 3 ? i : 0), 0);
  type(u"\t", 0, 0);
  const std::u16string outline = Outline(*chapter_.root);
  const std::string marks = Marks(*chapter_.root);

  TempFolder dir;
  const std::u16string path = dir.File(u"0001_第一章.xml");
  chapter_.modified = true;
  ASSERT_EQ(Outcome(SaveChapter(chapter_, path, geometry_)), SaveOutcome::Written);
  Result<LoadedChapter> again = ReadChapter(path, geometry_);
  ASSERT_TRUE(again);
  EXPECT_EQ(WideToUtf8(Outline(*again->chapter.root)), WideToUtf8(outline));
  EXPECT_EQ(Marks(*again->chapter.root), marks);
}

// Leading ASCII spaces, ideographic spaces and tabs are dropped, and CR LF ends a line as LF does.
// Blank lines make no paragraph, and bracketed markup stays text, so [T3] gives no mark 3.
TEST_F(ChapterFile, ImportedChaptersKeepEveryLineAndNoCarriageReturn) {
  const std::u16string novel = u"　　第一章 [Footnote 1]\r\n\r\n  [T3] stays text\n\tlast line without break";
  TempFolder dir;
  const std::u16string path = dir.File(u"c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, novel));
  ASSERT_TRUE(LoadFile(path).ok);
  EXPECT_EQ(WideToUtf8(Outline(*chapter_.root)),
            WideToUtf8(u"第一章 [Footnote 1]$\n[T3] stays text$\nlast line without break$"));
  EXPECT_EQ(Marks(*chapter_.root).find("3"), std::string::npos);
  const std::u16string xml = ImportedChapterXml(novel);
  EXPECT_NE(xml.find(u"<Body Type=\"C4\">"), std::u16string::npos);
  // Body Type counts input lines, not paragraphs: a, an empty line, a line of spaces and b make
  // four lines but two paragraphs, hence C4.
  EXPECT_EQ(ImportedChapterXml(u"a\n\n  \nb\n"),
            u"<Page>\r\n<Body Type=\"C4\">\r\n<Chunk Type=\"R1\">\r\n<Chunk>a</Chunk>\r\n</Chunk>\r\n"
            u"<Chunk Type=\"R1\">\r\n<Chunk>b</Chunk>\r\n</Chunk>\r\n</Body>\r\n</Page>\r\n");
  // CRLF line ends, a part cut just after a CR and a CR-only line give what LF gives.
  EXPECT_EQ(ImportedChapterXml(u"a\r\n\r\n  \r\nb\r"), ImportedChapterXml(u"a\n\n  \nb"));
  EXPECT_EQ(ImportedChapterXml(u"a\r\n\r\n  \r\nb\r\n"), ImportedChapterXml(u"a\n\n  \nb\n"));
}

// The importer writes its document out directly; it must be the document that the XML class
// builds element by element (AddElement, SetAttribute, SetElementText) from the same lines.
TEST(ImportedChapterXml, IsTheDocumentTheXmlClassBuilds) {
  // Splits the text at LF and counts every line, blank ones included. A last line without LF
  // counts, but a trailing LF adds no extra line, because the loop stops once begin reaches the
  // end.
  auto built = [](std::u16string_view text) {
    CXmlCursor xml;
    xml.AddElement(u"Page");
    xml.EnterElement();
    xml.AddElement(u"Body");
    xml.EnterElement();
    int lines = 0;
    for (std::size_t begin = 0; begin < text.size();) {
      const std::size_t lf = std::min(text.find(u'\n', begin), text.size());
      std::u16string_view line = text.substr(begin, lf - begin);
      begin = lf + 1;
      ++lines;
      if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
      while (!line.empty() && (line.front() == u' ' || line.front() == u'\u3000' || line.front() == u'\t'))
        line.remove_prefix(1);
      const std::u16string stored = EscapeUnmarkedText(line);
      if (stored.empty()) continue;
      xml.AddElement(u"Chunk");
      xml.SetAttribute(u"Type", u"R1");
      xml.EnterElement();
      xml.AddElement(u"Chunk");
      xml.SetElementText(stored);
      xml.LeaveElement();
    }
    // Type is set only after the loop, once the line count is known.
    xml.LeaveElement();
    xml.SetAttribute(u"Type", u"C" + Utf8ToWide(std::to_string(lines)));
    xml.LeaveElement();
    return xml.GetDocument();
  };
  // The NUL case is built with an explicit length of 32, so the text keeps going past the embedded
  // NUL.
  const std::u16string cases[] = {
      u"",
      u"\n\n  \r\n",
      u"第一章 风雪\n　　正文，“引号”与'单引号'。\n",
      u"a<b>&c\n[T3]x[/T] [F1]y [x]\n",
      std::u16string(u"nul\0[T1]\nlast line without break", 32),
      u"\t  indented\r\n\r\nz\r",
  };
  for (const std::u16string& text : cases) EXPECT_EQ(WideToUtf8(ImportedChapterXml(text)), WideToUtf8(built(text)));
}

TEST_F(ChapterFile, FailedWritesLeaveTheOldFile) {
  TempFolder dir;
  const std::u16string path = dir.File(u"c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"the old chapter\n"));
  const auto before = ReadFileBytes(path);
  // A disk that fills up: the process may write no file larger than 64 bytes.
  rlimit old{};
  // An RLIMIT_FSIZE of 64 bytes makes the 200-character write fail. SIGXFSZ is ignored so that the
  // process gets a write error instead of being stopped, and both settings are restored before any
  // check.
  getrlimit(RLIMIT_FSIZE, &old);
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  tiny.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &tiny);
  const bool written = WriteImportedChapter(path, std::u16string(200, u'字') + u"\n");
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(ListFolderSorted(FromPath(dir.path())).size(), 1u);  // no temporary file left
  // A folder that does not exist.
  Load(u"<Page><Body><Chunk>x</Chunk></Body></Page>");
  chapter_.modified = true;
  // Saving into a folder that does not exist fails with WriteFailed.
  const Result<SaveOutcome> saved = SaveChapter(chapter_, dir.File(u"missing/c.xml"), geometry_);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().code, ErrorCode::WriteFailed);
}

// Every stored byte pair has a zero high byte, so each unit is rebuilt from its low byte, and
// unscrambling those units gives exactly the imported XML.
TEST_F(ChapterFile, StoredFormIsScrambledUtf16) {
  TempFolder dir;
  const std::u16string path = dir.File(u"c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"ab\n"));
  const std::string bytes = *ReadFileBytes(path);
  ASSERT_EQ(bytes.size() % 8, 0u);  // 4-symbol groups of 2-byte code units
  std::u16string stored;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    EXPECT_EQ(bytes[i + 1], 0);
    stored += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
  }
  std::u16string xml;
  UnscrambleText(stored, xml);
  EXPECT_EQ(xml, ImportedChapterXml(u"ab\n"));
  EXPECT_EQ(DecodeChapterBytes(bytes + "x"), xml);  // an odd last byte is ignored
}

}  // namespace
}  // namespace zerrin
