// Importing TXT files: the same chapters from every encoding, the library destination with its
// short-piece rule, the re-import rule, and files that are empty, binary or real novels.

#include "library/txt_import.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <random>

#include "document/scramble.h"
#include "library/library_chapter_sink.h"
#include "library/library_names.h"
#include "library_test_support.h"
#include "support/corpus.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using test::Filler;
using test::TestProgramFolder;

// `text` with every CRLF turned into LF, or every LF into CRLF.
std::u16string WithLf(std::u16string_view text) {
  // Drops each CR that an LF follows directly, so a lone CR, or a CR at the very end, stays:
  // "a\r\nb\r" becomes "a\nb\r".
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) out += text[i];
  return out;
}
// Runs WithLf first so that an existing CRLF turns into one CRLF and not CR CR LF; a lone CR
// passes through unchanged.
std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : WithLf(text)) out += c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
  return out;
}

// Every file below `folder`, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesBelow(std::u16string_view folder) {
  // Keys are paths relative to `folder` and the map is ordered, so two maps compare equal only
  // when they hold the same names with the same bytes; a file that cannot be read counts as empty.
  std::map<std::string, std::string> files;
  const std::filesystem::path root = ToPath(folder);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[std::filesystem::relative(e.path(), root).string()] = ReadFileBytes(FromPath(e.path())).value_or("");
  return files;
}

// The title line ends in LF and the headings in CRLF, so one text carries both kinds of line end.
std::u16string Novel() {
  return u"书名\n" + Filler(800) + u"第一章 开始\r\n" + Filler(9000) + u"第二章 继续\r\n" + Filler(9000, 2) +
         u"第三章 结束\r\n" + Filler(5000, 3);
}

// The XML stored in a chapter file.
std::u16string StoredXml(std::u16string_view path) {
  // Chapter files hold UTF-16LE bytes that UnscrambleText turns back into the XML; an unreadable
  // file gives an empty string.
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  std::u16string xml;
  UnscrambleText(DecodeText(*bytes, CodePage::Utf16LE), xml);
  return xml;
}

TEST(ImportTxtFile, TheSameChaptersFromEveryEncoding) {
  TestProgramFolder folder;
  const std::u16string text = Novel();
  MemoryChapterSink reference;
  // The importer reads CRLF as LF.
  const std::u16string lf = WithLf(text);
  // The reference is split from the LF form, since the importer reads CRLF as LF, and it must
  // yield the three chapters the copies are checked against.
  SplitIntoChapters(u"书", lf, u"", u"", reference);
  ASSERT_EQ(reference.files().size(), 3u);

  const struct {
    const char* file;
    std::string bytes;
  } copies[] = {
      {"gbk.txt", EncodeText(text, CodePage::Ansi)},
      {"utf8.txt", EncodeText(text, CodePage::Utf8)},
      {"utf8bom.txt", "\xEF\xBB\xBF" + EncodeText(text, CodePage::Utf8)},
      {"le.txt", "\xFF\xFE" + EncodeText(text, CodePage::Utf16LE)},
      {"be.txt", "\xFE\xFF" + EncodeText(text, CodePage::Utf16BE)},
  };
  // Only the first two copies have no mark, so the importer must tell GBK from UTF-8 by their
  // bytes.
  for (const auto& c : copies) {
    const std::u16string path = folder / Utf8ToWide(c.file);
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    MemoryChapterSink sink;
    const ImportResult r = ImportTxtFile(path, u"", u"", sink);
    EXPECT_EQ(r.read, TxtReadStatus::Ok) << c.file;
    ASSERT_EQ(sink.files().size(), reference.files().size()) << c.file;
    for (std::size_t i = 0; i < sink.files().size(); ++i) {
      EXPECT_EQ(sink.files()[i].name, reference.files()[i].name) << c.file;
      // The texts are compared with == inside EXPECT_TRUE, so a mismatch reports the file and
      // index, not the whole chapter.
      EXPECT_TRUE(sink.files()[i].text == reference.files()[i].text) << c.file << " file " << i;
    }
  }
}

// `files` is the number of files expected below the library after importing `text`.
struct LineEndCase {
  const char* name;
  std::u16string text;
  std::size_t files;
};

// Imports each text once with LF and once with CRLF line ends: the chapter files are the same.
void ExpectTheSameChaptersWhateverTheLineEnds(const std::vector<LineEndCase>& rows) {
  for (const auto& r : rows) {
    std::map<std::string, std::string> chapters[2];
    const std::u16string texts[2] = {WithLf(r.text), WithCrLf(r.text)};
    for (int i = 0; i < 2; ++i) {
      // Each import gets a fresh folder: in a shared one the second import would open the book the
      // first left behind instead of writing it again.
      TestProgramFolder folder;
      ASSERT_TRUE(WriteFileAtomic(folder / u"novel.txt", EncodeText(texts[i], CodePage::Utf8)));
      LibraryChapterSink sink(folder.library());
      const ImportResult result = ImportTxtFile(folder / u"novel.txt", u"", u"", sink);
      EXPECT_EQ(result.split.filesFailed, 0) << r.name;
      chapters[i] = FilesBelow(folder.library());
    }
    // Only the LF run's count is checked; the map equality below then holds the CRLF run to the
    // same count and bytes.
    EXPECT_EQ(chapters[0].size(), r.files) << r.name;
    EXPECT_TRUE(chapters[0] == chapters[1]) << r.name;
  }
}

TEST(ImportTxtFile, LineEndsDoNotChangeTheChapterFiles) {
  // Blank lines between paragraphs, as most novels have them. The short text has more lines than
  // it has units to spare below the short-text limit, so CRs counted as text would make it a book.
  std::u16string book = u"书名\n\n";
  // Each heading is followed by a blank line, so the chapters carry the double line breaks that
  // CRLF would lengthen.
  for (int c = 1; c <= 3; ++c) book += Format(u"第%d章 标题\n\n", c) + Filler(9000, c);
  std::u16string shortText;
  while (shortText.size() < kShortTextUnits - 700) shortText += Filler(64, static_cast<unsigned>(shortText.size())) + u"\n";
  ExpectTheSameChaptersWhateverTheLineEnds({{"book", book, 3}, {"short text", shortText, 1}});
}

TEST(ImportTxtFile, LineEndsDoNotChangeTheChapterFilesOfARealStory) {
  ZERRIN_SKIP_WITHOUT_CORPUS("kuangren_riji.txt");
  const std::u16string kuangren = Utf8ToWide(ReadFileBytes(Utf8ToWide(test::CorpusFile("kuangren_riji.txt").string())).value_or(""));
  // Makes sure the story really has CRLF line ends, so comparing it with its LF form tests
  // something.
  ASSERT_NE(kuangren.find(u"\r\n"), std::u16string::npos) << "the story comes with CRLF line ends";
  ExpectTheSameChaptersWhateverTheLineEnds({{"kuangren_riji", kuangren, 1}});
}

TEST(ImportTxtFile, ABig5NovelKeepsItsCharactersAndChapters) {
  TestProgramFolder folder;
  const std::u16string text = test::TraditionalNovel(3, 25);
  // Longer than the short-text limit, so through a library it would become a book; here the sink
  // collects the chapters directly.
  ASSERT_GT(text.size(), kShortTextUnits);
  MemoryChapterSink reference;
  SplitIntoChapters(u"山城", text, u"", u"", reference);
  // Written as plain Big5 with no mark, so the importer has to detect the encoding from the bytes
  // alone.
  ASSERT_TRUE(WriteFileAtomic(folder / u"山城.txt", EncodeText(text, CodePage::Big5)));
  MemoryChapterSink sink;
  const ImportResult r = ImportTxtFile(folder / u"山城.txt", u"", u"", sink);
  EXPECT_EQ(r.encoding, TxtEncoding::Big5);
  // Each file name is a four-digit sequence number, an underscore and the heading line, followed
  // by .xml.
  EXPECT_EQ(test::Utf8Names(sink), (std::vector<std::string>{"0001_第一章 山城舊事之一.xml", "0002_第二章 山城舊事之二.xml",
                                                             "0003_第三章 山城舊事之三.xml"}));
  ASSERT_EQ(sink.files().size(), reference.files().size());
  for (std::size_t i = 0; i < sink.files().size(); ++i) EXPECT_TRUE(sink.files()[i].text == reference.files()[i].text) << i;
}

TEST(ImportTxtFile, FilesThatImportNothing) {
  TestProgramFolder folder;
  ASSERT_TRUE(WriteFileAtomic(folder / u"empty.txt", ""));
  ASSERT_TRUE(WriteFileAtomic(folder / u"bad.txt", "\xEF\xBB" "x"));
  ASSERT_TRUE(WriteFileAtomic(folder / u"be.txt", "\xFE\xFF"));
  const struct {
    std::u16string file;
    TxtReadStatus status;
  } rows[] = {{u"empty.txt", TxtReadStatus::Empty},
              {u"bad.txt", TxtReadStatus::BrokenUtf8Mark},
              {u"be.txt", TxtReadStatus::EmptyBigEndian},
              {u"missing.txt", TxtReadStatus::Unreadable}};
  // missing.txt is never written, so it shows the Unreadable status; in every row the failed read
  // must leave the sink without a single file.
  for (const auto& r : rows) {
    MemoryChapterSink sink;
    EXPECT_EQ(ImportTxtFile(folder / r.file, u"", u"", sink).read, r.status) << WideToUtf8(r.file);
    EXPECT_TRUE(sink.files().empty());
  }
}

TEST(ImportTxtFile, ABinaryFileDecodesAndSplitsWithoutLosingAnything) {
  // The fixed seed makes the same 200,000 random bytes on every run.
  std::mt19937 random(7);
  std::string bytes(200'000, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  const DecodedTxt decoded = DecodeTxtBytes(bytes);
  // Random bytes carry no usable mark, yet decoding still succeeds: damage becomes replacement
  // characters rather than a failure.
  ASSERT_EQ(decoded.status, TxtReadStatus::Ok);
  test::RangeSink sink(decoded.text);
  SplitIntoChapters(u"bin", decoded.text, u"", u"", sink);
  // CoversText checks that the chapter ranges together span the whole decoded text.
  EXPECT_TRUE(sink.CoversText());
  // Each chapter name must already be in the form SafeNamePart gives for kMaxNameBytes, so even
  // names taken from binary headings are usable as file names.
  for (const auto& r : sink.ranges) EXPECT_EQ(r.name, SafeNamePart(r.name, kMaxNameBytes)) << WideToUtf8(r.name);

  // And through the library: the chapter files are written.
  TestProgramFolder folder;
  ASSERT_TRUE(WriteFileAtomic(folder / u"bin.txt", bytes));
  const TxtEntryOutcome outcome = OpenTxtEntry(folder.library(), folder / u"bin.txt");
  ASSERT_TRUE(outcome.book);
  EXPECT_GT(outcome.import.split.filesWritten, 0);
  EXPECT_EQ(outcome.import.split.filesFailed, 0);
}

TEST(OpenTxtEntry, ShortTextsBecomeShortPiecesAndLongOnesBooks) {
  TestProgramFolder folder;
  ASSERT_TRUE(CreateFolderPath(folder / u"in/"));
  // One unit below kShortTextUnits, so the text is kept as a short piece.
  ASSERT_TRUE(WriteFileAtomic(folder / u"in/短文.txt", EncodeText(Filler(kShortTextUnits - 1), CodePage::Utf8)));
  ASSERT_TRUE(WriteFileAtomic(folder / u"in/长文.txt", EncodeText(Novel(), CodePage::Ansi)));

  TxtEntryOutcome piece = OpenTxtEntry(folder.library(), folder / u"in/短文.txt");
  ASSERT_TRUE(piece.book);
  EXPECT_TRUE(piece.book->isShortPiece);
  // A short piece is a single XML file in the 短篇 folder, named after the text file without its
  // extension.
  EXPECT_EQ(piece.book->path, folder / u"藏书库/短篇/短文.xml");
  EXPECT_TRUE(FileExists(piece.book->path));

  TxtEntryOutcome book = OpenTxtEntry(folder.library(), folder / u"in/长文.txt");
  ASSERT_TRUE(book.book);
  EXPECT_FALSE(book.book->isShortPiece);
  // A book is a folder named after the text file, given with a trailing slash.
  EXPECT_EQ(book.book->path, folder / u"藏书库/长文/");
  EXPECT_EQ(book.import.split.filesWritten, 3);
  EXPECT_EQ(ListChapterFiles(book.book->path),
            (std::vector<std::u16string>{u"0001_第一章 开始.xml", u"0002_第二章 继续.xml", u"0003_第三章 结束.xml"}));
  // The chapter file holds the chapter's lines.
  const std::u16string xml = StoredXml(book.book->path + u"0002_第二章 继续.xml");
  EXPECT_NE(xml.find(u"第二章 继续"), std::u16string::npos);
  // A prefix of the second chapter's filler must appear in the XML, showing its body went to the
  // right file.
  EXPECT_NE(xml.find(Filler(9000, 2).substr(0, 62)), std::u16string::npos);
}

TEST(OpenTxtEntry, AnImportedTextIsOpenedNotImportedAgainUntilItsBookIsGone) {
  TestProgramFolder folder;
  ASSERT_TRUE(CreateFolderPath(folder / u"in/"));
  ASSERT_TRUE(WriteFileAtomic(folder / u"in/三国.txt", EncodeText(Novel(), CodePage::Utf8)));

  TxtEntryOutcome first = OpenTxtEntry(folder.library(), folder / u"in/三国.txt");
  EXPECT_TRUE(first.imported);
  ASSERT_TRUE(first.book);

  // Mark a chapter: a second click must leave the book as it is.
  const std::u16string chapter = first.book->path + u"0001_第一章 开始.xml";
  // Overwriting a chapter marks it, so a second import would show up as changed bytes.
  ASSERT_TRUE(WriteFileAtomic(chapter, "edited"));
  TxtEntryOutcome second = OpenTxtEntry(folder.library(), folder / u"in/三国.txt");
  EXPECT_FALSE(second.imported);
  ASSERT_TRUE(second.book);
  EXPECT_EQ(second.book->path, first.book->path);
  // The second open finds the existing book and leaves its files untouched.
  EXPECT_EQ(ReadFileBytes(chapter), std::optional<std::string>("edited"));

  // With the book's folder gone, the same text is imported again in full.
  std::filesystem::remove_all(ToPath(first.book->path));
  TxtEntryOutcome third = OpenTxtEntry(folder.library(), folder / u"in/三国.txt");
  EXPECT_TRUE(third.imported);
  ASSERT_TRUE(third.book);
  EXPECT_EQ(ListChapterFiles(third.book->path).size(), 3u);
}

// Every write of a file larger than `bytes` fails while the object lives, as on a full disk.
class FileSizeLimit {
 public:
  // Ignoring SIGXFSZ makes a write past the limit fail with an error rather than end the test
  // process; the old handler is kept for the destructor.
  explicit FileSizeLimit(rlim_t bytes) : handler_(signal(SIGXFSZ, SIG_IGN)) {
    // Only the soft limit changes; the hard limit is copied over from the current setting.
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler comes back, so no write can hit it under that
    // handler.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, handler_);
  }
  // Not copyable, so the old limit and handler are put back exactly once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t handler_;
};

TEST(OpenTxtEntry, AnImportThatFailsPartWayLeavesNoBookAndTheNextWritesEveryChapter) {
  TestProgramFolder folder;
  // The first chapter file (17 KB) is small, the others (108 KB, 36 KB) too large for the limit.
  const std::u16string text = u"书名\n" + Filler(300) + u"第一章 开始\n" + Filler(2000) + u"第二章 继续\n" +
                              Filler(15000, 2) + u"第三章 结束\n" + Filler(5000, 3);
  ASSERT_TRUE(WriteFileAtomic(folder / u"长文.txt", EncodeText(text, CodePage::Utf8)));
  {
    // 24 KB lets the 17 KB first chapter through and stops the two larger ones.
    const FileSizeLimit full(24 * 1024);
    const TxtEntryOutcome failed = OpenTxtEntry(folder.library(), folder / u"长文.txt");
    EXPECT_EQ(failed.import.split.filesWritten, 1);
    EXPECT_EQ(failed.import.split.filesFailed, 2);
    // One written and two failed chapters mean the book is not kept, and no book is handed back.
    EXPECT_TRUE(failed.import.split.bookNotKept);
    EXPECT_FALSE(failed.book);
  }
  // Checked once the limit is lifted at the end of the scope: the failed import left neither its
  // chapter nor its staging folder.
  EXPECT_TRUE(ListFolderSorted(folder.library()).empty());  // not even a hidden leftover

  const TxtEntryOutcome again = OpenTxtEntry(folder.library(), folder / u"长文.txt");
  EXPECT_TRUE(again.imported);
  ASSERT_TRUE(again.book);
  EXPECT_EQ(ListChapterFiles(again.book->path).size(), 3u);
}

TEST(OpenTxtEntry, WhatAKilledImportLeavesIsNeverListedAndTheNextImportRemovesIt) {
  TestProgramFolder folder;
  ASSERT_TRUE(WriteFileAtomic(folder / u"三国.txt", EncodeText(Novel(), CodePage::Utf8)));
  // A staging folder with part of the book, and the temporary file of a chapter being written.
  const std::u16string staging = folder.library() + u".三国.5f3a.import/";
  ASSERT_TRUE(CreateFolderPath(staging));
  ASSERT_TRUE(WriteFileAtomic(staging + u"0001_第一章 开始.xml", "part"));
  // The same hidden pattern for a chapter's temporary file: a dot, the file name and a .tmp
  // suffix.
  ASSERT_TRUE(WriteFileAtomic(staging + u".0002_第二章 继续.xml.4242_0.tmp", "half"));
  ASSERT_TRUE(CreateFolderPath(folder.library() + u"短篇/"));
  ASSERT_TRUE(WriteFileAtomic(folder.library() + u"短篇/.短文.xml.4242_1.tmp", "half"));
  // Hidden entries are not listed: the library page shows only 短篇, and 短篇 shows nothing for its
  // temporary file.
  const std::vector<LibraryEntry> page = LibraryPageEntries(folder.library());
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].name, u"短篇");
  EXPECT_TRUE(LibraryPageEntries(folder.library() + u"短篇").empty());
  // Inside the staging folder only the finished chapter counts; the half-written temporary file is
  // not listed.
  EXPECT_EQ(ContentsEntries(staging).size(), 1u);

  const TxtEntryOutcome outcome = OpenTxtEntry(folder.library(), folder / u"三国.txt");
  EXPECT_TRUE(outcome.imported);
  ASSERT_TRUE(outcome.book);
  // The leftovers of this book go even though they were just made, and the new book gets all three
  // chapters.
  EXPECT_FALSE(FolderExists(staging));
  EXPECT_EQ(ListChapterFiles(outcome.book->path),
            (std::vector<std::u16string>{u"0001_第一章 开始.xml", u"0002_第二章 继续.xml", u"0003_第三章 结束.xml"}));
}

// What killed processes left of other books and of whole-file writes goes once it is an hour
// old; younger work may belong to a process still running and stays.
TEST(OpenTxtEntry, StaleLeftoversOfOtherWorkAreRemovedAndFreshOnesKept) {
  TestProgramFolder folder;
  ASSERT_TRUE(WriteFileAtomic(folder / u"三国.txt", EncodeText(Novel(), CodePage::Utf8)));
  const std::u16string library = folder.library();
  ASSERT_TRUE(CreateFolderPath(library + u"短篇/"));
  const std::u16string oldStaging = library + u".水浒.1a2b.import";
  const std::u16string freshStaging = library + u".红楼.3c4d.import";
  const std::u16string oldTemp = library + u"短篇/.短文.xml.4242_1.tmp";
  const std::u16string freshTemp = library + u".list.xml.4243_0.tmp";
  ASSERT_TRUE(CreateFolderPath(oldStaging + u"/"));
  ASSERT_TRUE(CreateFolderPath(freshStaging + u"/"));
  ASSERT_TRUE(WriteFileAtomic(oldTemp, "half"));
  ASSERT_TRUE(WriteFileAtomic(freshTemp, "half"));
  // Only one staging folder and one temporary file are dated two hours back; the other two keep
  // their current times, and all four belong to work other than 三国.
  const auto twoHoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  std::filesystem::last_write_time(ToPath(oldStaging), twoHoursAgo);
  std::filesystem::last_write_time(ToPath(oldTemp), twoHoursAgo);

  // Cleaning happens as part of opening a text, so a successful import is needed first.
  ASSERT_TRUE(OpenTxtEntry(library, folder / u"三国.txt").book);
  EXPECT_FALSE(FolderExists(oldStaging));
  EXPECT_FALSE(FileExists(oldTemp));
  EXPECT_TRUE(FolderExists(freshStaging));
  EXPECT_TRUE(FileExists(freshTemp));
}

TEST(ImportTxtFile, ARealGbkNovel) {
  // Runs only when the corpus holds sanguo.txt.
  ZERRIN_SKIP_WITHOUT_CORPUS("sanguo.txt");
  const std::u16string path = Utf8ToWide(test::CorpusFile("sanguo.txt").string());
  MemoryChapterSink sink;
  const ImportResult r = ImportTxtFile(path, u"", u"", sink);
  ASSERT_EQ(r.read, TxtReadStatus::Ok);
  EXPECT_EQ(r.encoding, TxtEncoding::Ansi);
  // The book is named after the file without its extension.
  EXPECT_EQ(r.bookName, u"sanguo");
  EXPECT_EQ(r.split.headingStyle, 1);
  ASSERT_FALSE(sink.files().empty());
  // The first chapter's name keeps the whole heading line, including the text before the chapter
  // number.
  EXPECT_EQ(WideToUtf8(sink.files().front().name), "0001_正文 第一回 宴桃园豪杰三结义 斩黄巾英雄首立功.xml");
  EXPECT_NE(WideToUtf8(sink.files().back().name).find("第一百二十回"), std::string::npos);
}

}  // namespace
}  // namespace zerrin
