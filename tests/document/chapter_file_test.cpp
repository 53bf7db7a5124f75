#include "document/chapter_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "chapter_test_util.h"
#include "document/chapter_storage.h"
#include "document/imported_chapter.h"
#include "document/imported_chapter_xml.h"
#include "document/scramble.h"
#include "platform/message_box.h"

namespace zerrin {
namespace {

using test::Marks;
using test::Outline;
using test::TempFolder;

class RecordingHooks : public ChapterViewHooks {
 public:
  void ShowEmptyPage() override { ++emptyPages; }
  void LayOutLoadedChapter(chunk& root) override { laidOut = &root; }
  int emptyPages = 0;
  chunk* laidOut = nullptr;
};

class ChapterFile : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallMessageBox(&messages_);
    ctx_.hooks = &hooks_;
  }
  void TearDown() override { InstallMessageBox(nullptr); }

  LoadResult Load(const std::u16string& xml) { return LoadChapterXml(ctx_, xml); }
  std::u16string Save() {
    ctx_.modified = true;
    return ChapterXml(ctx_, false);
  }

  RecordingMessageBox messages_;
  RecordingHooks hooks_;
  ChapterContext ctx_;
};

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
    ctx_.chapterRoot.reset();
    const LoadResult r = Load(std::u16string(c.page) + u"<Body><Chunk>abc</Chunk></Body></Page>");
    EXPECT_EQ(r.status == LoadStatus::Loaded, c.loaded) << WideToUtf8(c.page);
    EXPECT_EQ(ctx_.chapterRoot != nullptr, c.loaded) << WideToUtf8(c.page);
  }
}

TEST_F(ChapterFile, ParagraphWithoutBlocksIsItsOwnBlock) {
  ASSERT_EQ(Load(u"<Page><Body Type=\"C1\"><Chunk>abc</Chunk></Body></Page>").status, LoadStatus::Loaded);
  EXPECT_EQ(Outline(*ctx_.chapterRoot), u"abc$");
  const chunk* p = ctx_.chapterRoot->first;
  EXPECT_EQ(p->type, kContainer);
  EXPECT_EQ(p->level, 2);
  EXPECT_EQ(p->first->type, kCharBlock);
  EXPECT_EQ(p->first->level, 3);
  EXPECT_EQ(ctx_.currentBlock, p->first);
  EXPECT_EQ(ctx_.currentChar->ch, u'a');
  EXPECT_EQ(hooks_.laidOut, ctx_.chapterRoot.get());
}

TEST_F(ChapterFile, LoadDefaultsAndAttributes) {
  ctx_.settings.defaultTextSize = 28;
  ctx_.settings.codeTextSize = 20;
  const LoadResult r = Load(
      u"<Page ColumnDis=\"70\" Retract=\"2\"><Body>"
      u"<Chunk Type=\"R1\"><Chunk>plain</Chunk></Chunk>"
      u"<Chunk Type=\"R1\" FontName=\"楷体\" Line=\"-3\" Size=\"65566\" Ver=\"4\" PL=\"7\" HLine=\"2\"><Chunk>x</Chunk></Chunk>"
      u"<Chunk Type=\"R1\" FontName=\"默认\" Line=\"5\"><Chunk Code=\"1\">int</Chunk></Chunk>"
      u"<Chunk Type=\"R1\" Code=\"1\"><Chunk>y</Chunk></Chunk>"
      u"</Body></Page>");
  ASSERT_EQ(r.status, LoadStatus::Loaded);
  EXPECT_FALSE(r.retractDiffers);
  EXPECT_EQ(ctx_.columnDistance, 70);
  const chunk& root = *ctx_.chapterRoot;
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
  EXPECT_EQ(p2->size, 30);  // read as a 16-bit value
  EXPECT_EQ(p2->ver, 4);
  EXPECT_EQ(p2->pl, 7);
  EXPECT_EQ(p2->hLine, 2);
  const chunk* p3 = p2->next;
  EXPECT_TRUE(p3->fontName.empty());
  EXPECT_EQ(p3->line, 5);
  EXPECT_EQ(p3->code, 1);           // from its code block
  EXPECT_EQ(p3->first->code, 1);
  EXPECT_EQ(p3->first->size, 20);
  const chunk* p4 = p3->next;
  EXPECT_EQ(p4->code, 1);
  EXPECT_EQ(p4->size, 20);
  EXPECT_TRUE(Load(u"<Page><Body/></Page>").retractDiffers);
  EXPECT_EQ(ctx_.columnDistance, 50);
}

TEST_F(ChapterFile, EmptyChaptersAndDocumentsThatAreNone) {
  ASSERT_EQ(Load(u"<Page><Body></Body></Page>").status, LoadStatus::Loaded);
  EXPECT_EQ(Outline(*ctx_.chapterRoot), u"$");
  EXPECT_EQ(Load(u"<Other/>").status, LoadStatus::NoPage);
  EXPECT_EQ(Load(u"garbage").status, LoadStatus::NoPage);
  EXPECT_EQ(hooks_.emptyPages, 2);
  EXPECT_EQ(Outline(*ctx_.chapterRoot), u"$");  // the chapter tree is left alone
}

TEST_F(ChapterFile, MissingFileShowsTheMessage) {
  TempFolder dir;
  const LoadResult r = LoadChapter(ctx_, dir.File(u"absent.xml"));
  EXPECT_EQ(r.status, LoadStatus::CannotOpen);
  ASSERT_EQ(messages_.texts().size(), 1u);
  EXPECT_EQ(messages_.texts()[0], u"文件不存在或正在使用中");
  EXPECT_EQ(ctx_.chapterRoot, nullptr);
}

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
  EXPECT_EQ(ctx_.inputCount, 5);
  ctx_.modified = true;
  EXPECT_EQ(WideToUtf8(ChapterXml(ctx_, true)),
            "<Page>\r\n<Body Type=\"C2\">\r\n<Chunk Type=\"R1\">\r\n<Chunk>山[T3]高[/T]水</Chunk>\r\n</Chunk>\r\n"
            "<Chunk Type=\"C2\" FontName=\"楷体\" Line=\"2\" Size=\"24\">\r\n<Chunk>[F1]□[/F]○a</Chunk>\r\n"
            "<Chunk>b</Chunk>\r\n</Chunk>\r\n</Body>\r\n</Page>\r\n");
}

TEST_F(ChapterFile, SaveSkipsUnmodifiedAndEmptyChapters) {
  TempFolder dir;
  const std::u16string path = dir.File(u"0001_c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"old text\n"));
  const auto before = ReadFileBytes(path);
  Load(u"<Page><Body><Chunk>new</Chunk></Body></Page>");
  ctx_.modified = false;
  EXPECT_EQ(SaveChapter(ctx_, path), SaveStatus::NotModified);
  MakeEmptyChapter(ctx_);
  ctx_.modified = true;
  EXPECT_EQ(SaveChapter(ctx_, path), SaveStatus::EmptyChapter);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(SaveNewChapter(ctx_, path), SaveStatus::Written);  // no empty-chapter test
  EXPECT_NE(ReadFileBytes(path), before);
}

// Builds a chapter through the editor's own operations and checks that it survives a save and a
// load with every character and both marks.
TEST_F(ChapterFile, EditorChaptersRoundTripThroughTheFile) {
  MakeEmptyChapter(ctx_);
  chunk* block = ctx_.currentBlock;
  charItem* cr = block->firstChar;
  auto type = [&](std::u16string_view text, std::int16_t f, std::int16_t t) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF) ? 2 : 1;
      charItem* c = CreateCharacter(text.substr(i, n), cr->prev, cr, *block);
      c->fMark = f;
      c->tMark = t;
      i += n - 1;
    }
  };
  type(u"𠀀😀 [Footnote 1: see p. 3] [Transcriber's note] pasted [T3] and [/F].", 0, 0);
  type(u"双标", 4, 17);
  type(u"[/T]", 0, 2);
  for (int i = 1; i <= 40; ++i) type(u"字", static_cast<std::int16_t>(i % 3 ? i : 0), 0);
  type(u"\t", 0, 0);
  const std::u16string outline = Outline(*ctx_.chapterRoot);
  const std::string marks = Marks(*ctx_.chapterRoot);

  TempFolder dir;
  const std::u16string path = dir.File(u"0001_第一章.xml");
  ctx_.modified = true;
  ASSERT_EQ(SaveChapter(ctx_, path), SaveStatus::Written);
  ChapterContext again;
  ASSERT_EQ(LoadChapter(again, path).status, LoadStatus::Loaded);
  EXPECT_EQ(WideToUtf8(Outline(*again.chapterRoot)), WideToUtf8(outline));
  EXPECT_EQ(Marks(*again.chapterRoot), marks);
}

TEST_F(ChapterFile, ImportedChaptersKeepEveryLineAndNoCarriageReturn) {
  const std::u16string novel = u"　　第一章 [Footnote 1]\r\n\r\n  [T3] stays text\n\tlast line without break";
  TempFolder dir;
  const std::u16string path = dir.File(u"c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, novel));
  ASSERT_EQ(LoadChapter(ctx_, path).status, LoadStatus::Loaded);
  EXPECT_EQ(WideToUtf8(Outline(*ctx_.chapterRoot)),
            WideToUtf8(u"第一章 [Footnote 1]$\n[T3] stays text$\nlast line without break$"));
  EXPECT_EQ(Marks(*ctx_.chapterRoot).find("3"), std::string::npos);
  const std::u16string xml = ImportedChapterXml(novel);
  EXPECT_NE(xml.find(u"<Body Type=\"C4\">"), std::u16string::npos);
  EXPECT_EQ(ImportedChapterXml(u"a\n\n  \nb\n"),
            u"<Page>\r\n<Body Type=\"C4\">\r\n<Chunk Type=\"R1\">\r\n<Chunk>a</Chunk>\r\n</Chunk>\r\n"
            u"<Chunk Type=\"R1\">\r\n<Chunk>b</Chunk>\r\n</Chunk>\r\n</Body>\r\n</Page>\r\n");
  // CRLF line ends, a part cut just after a CR and a CR-only line give what LF gives.
  EXPECT_EQ(ImportedChapterXml(u"a\r\n\r\n  \r\nb\r"), ImportedChapterXml(u"a\n\n  \nb"));
  EXPECT_EQ(ImportedChapterXml(u"a\r\n\r\n  \r\nb\r\n"), ImportedChapterXml(u"a\n\n  \nb\n"));
}

TEST_F(ChapterFile, FailedWritesLeaveTheOldFile) {
  TempFolder dir;
  const std::u16string path = dir.File(u"c.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"the old chapter\n"));
  const auto before = ReadFileBytes(path);
  // A disk that fills up: the process may write no file larger than 64 bytes.
  rlimit old{};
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
  ctx_.modified = true;
  EXPECT_EQ(SaveChapter(ctx_, dir.File(u"missing/c.xml")), SaveStatus::WriteFailed);
}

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
