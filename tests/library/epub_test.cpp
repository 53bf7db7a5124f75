// EPUB books out and in: a book folder written as EPUB 3 (checked by epubcheck when it is
// installed) and read back by the importer to the same chapters and text; names inside an
// archive resolved without ever leaving it; damaged and protected books refused, writing nothing.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/chapter_storage.h"
#include "document/xml_cursor.h"
#include "library/epub_book.h"
#include "library/epub_export.h"
#include "library/epub_import.h"
#include "library/library_names.h"
#include "library/library_store.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "platform/zip_archive.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

// One chapter of the fixture book: the XML file written for it and what the importer must give
// back. The importer's chapter file name must equal `name`, and its text must equal `plain`.
struct FixtureChapter {
  std::u16string name;                 // file name
  std::vector<std::u16string> blocks;  // one paragraph each, with run markup
  std::u16string plain;                // the paragraphs' text, one a line
};

// A book of three chapters: title and author lines, headings as the importer writes them,
// F-runs and T-marks, XML's special characters, and a run across a heading's edge.
std::vector<FixtureChapter> FixtureBook() {
  // Each `plain` is its blocks with the [F..]/[/F] and [T..]/[/T] markup removed, every block
  // followed by "\n". The first two lines of chapter one are the ones the first test expects as
  // dc:title and dc:creator. The character 𠀀 lies outside the Basic Multilingual Plane, so in
  // UTF-16 it takes a surrogate pair.
  return {
      {u"0001_第一章 风雪.xml",
       {u"书名：山神庙", u"作者：施耐庵", u"第一章 风雪", u"林冲[F21]踏着那瑞雪[/F]，迎着北风。", u"<酒> & \"肉\"'"},
       u"书名：山神庙\n作者：施耐庵\n第一章 风雪\n林冲踏着那瑞雪，迎着北风。\n<酒> & \"肉\"'\n"},
      {u"0002_第二章 古庙.xml",
       {u"第二章 古庙", u"[T3]庙[/T]里没有人。[F22]一个𠀀字[/F]在此。"},
       u"第二章 古庙\n庙里没有人。一个𠀀字在此。\n"},
      {u"0003_尾声.xml", {u"雪下得正紧。"}, u"雪下得正紧。\n"},
  };
}

// The Body's Type attribute carries the block count, for example "C5" for chapter one's five
// blocks. An ASSERT failing inside this void helper returns only from the helper, so the calling
// test carries on after a failed write.
void WriteFixture(const std::u16string& folder) {
  ASSERT_TRUE(CreateFolderPath(folder));
  for (const FixtureChapter& chapter : FixtureBook()) {
    std::u16string xml = u"<Page><Body Type=\"C" + Utf8ToWide(std::to_string(chapter.blocks.size())) + u"\">";
    for (const std::u16string& block : chapter.blocks)
      xml += u"<Chunk Type=\"C1\"><Chunk>" + CXmlCursor::Escape(block, false) + u"</Chunk></Chunk>";
    xml += u"</Body></Page>";
    ASSERT_TRUE(WriteChapterXml(folder + chapter.name, xml));
  }
}

// epubcheck's verdict on `file`: empty when it passed; nullopt when epubcheck is not installed.
std::optional<std::string> EpubCheck(const std::filesystem::path& file) {
  const char* jar = "/usr/share/java/epubcheck.jar";
  // A missing jar or a java that will not start gives nullopt, so the test skips the check instead
  // of failing.
  if (!std::filesystem::exists(jar) || std::system("java -version >/dev/null 2>&1") != 0) return std::nullopt;
  // The path is single-quoted for the shell, and stderr is merged into the pipe so that the
  // verdict includes epubcheck's messages.
  const std::string command = std::string("java -jar ") + jar + " '" + file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  // Only a normal exit with status 0 counts as a pass; any other exit or a signal returns the
  // collected output as the verdict.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : out;
}

// A small archive of the test's own.
void WriteArchive(const std::u16string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  Result<std::unique_ptr<ZipWriter>> zip = ZipWriter::Create(path);
  ASSERT_TRUE(zip);
  // Entries are added in the order given, and Add's third argument is false only for the entry
  // named mimetype.
  for (const auto& [name, data] : entries) ASSERT_TRUE((*zip)->Add(name, data, name != "mimetype"));
  ASSERT_TRUE((*zip)->Finish());
}

// Points at OPS/book.opf, the package path used by every archive the last test builds.
const char kContainer[] =
    "<?xml version=\"1.0\"?><container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
    "<rootfiles><rootfile full-path=\"OPS/book.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>";

// An EPUB 2 package with the given manifest items and spine; spine toc="ncx" refers to the item
// with id ncx that the test's `items` declare.
std::string Package(const std::string& items, const std::string& spine) {
  return "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\"><manifest>" + items +
         "</manifest><spine toc=\"ncx\">" + spine + "</spine></package>";
}

class EpubTest : public ::testing::Test {
 protected:
  test::TempFolder folder_{"zerrin_epub"};
};

// Runs once for horizontal and once for vertical writing, and checks each archive four ways: its
// raw first bytes, the package and chapter contents, epubcheck's verdict when it is available, and
// an import back into chapters.
TEST_F(EpubTest, ABookWrittenOutPassesEpubcheckAndReadsBackToTheSameChaptersAndText) {
  const std::u16string book = folder_.File(u"山神庙/");
  WriteFixture(book);
  for (const bool vertical : {false, true}) {
    // ASCII names: the checker's Java reads file names in the C locale's charset.
    const char* name = vertical ? "vertical" : "book";
    const std::u16string out = folder_.File(Utf8ToWide(name) + u".epub");
    // On success the result is the number of chapters written, which is 3 for the fixture.
    const Result<int> written = WriteEpub(book, out, EpubLook{u"AR PL UKai CN", 0x00203040, 0x00E0F0FF, vertical});
    ASSERT_TRUE(written) << WideToUtf8(written.error().message);
    EXPECT_EQ(*written, 3);

    // The mimetype is the first entry, stored, so the archive's first bytes name the type.
    const std::string bytes = ReadFileBytes(out).value_or("");
    // A ZIP local file header is 30 bytes, followed here by the 8-byte name "mimetype" and its
    // 20-byte content, so 58 bytes are needed. Offset 8 is the low byte of the compression method,
    // where 0 means stored.
    ASSERT_GT(bytes.size(), 58u);
    EXPECT_EQ(bytes.substr(30, 28), "mimetypeapplication/epub+zip");
    EXPECT_EQ(bytes[8], 0) << "stored, not deflated";

    Result<std::unique_ptr<ZipReader>> zip = ZipReader::Open(out);
    ASSERT_TRUE(zip);
    std::string opf, chapter1, css;
    for (std::size_t i = 0; i < (*zip)->entries().size(); ++i) {
      const std::string& name = (*zip)->entries()[i].name;
      // Each entry is read with a 1 MiB bound; a failed read leaves the string empty, so the find
      // checks below fail instead of crashing.
      if (name == "OEBPS/content.opf") opf = (*zip)->Read(i, 1 << 20).value_or("");
      if (name == "OEBPS/c0001.xhtml") chapter1 = (*zip)->Read(i, 1 << 20).value_or("");
      if (name == "OEBPS/style.css") css = (*zip)->Read(i, 1 << 20).value_or("");
    }
    EXPECT_NE(opf.find("<dc:title>山神庙</dc:title>"), std::string::npos) << opf;
    EXPECT_NE(opf.find("<dc:creator>施耐庵</dc:creator>"), std::string::npos);
    EXPECT_NE(opf.find("<dc:language>zh</dc:language>"), std::string::npos);
    EXPECT_LT(opf.find("idref=\"c1\""), opf.find("idref=\"c3\""));
    EXPECT_NE(chapter1.find("<span class=\"run f21\">踏着那瑞雪</span>"), std::string::npos) << chapter1;
    // In element text the characters <, > and & are escaped, while both quote marks stay as
    // written.
    EXPECT_NE(chapter1.find("&lt;酒&gt; &amp; \"肉\"'"), std::string::npos);
    EXPECT_NE(css.find("AR PL UKai CN"), std::string::npos);
    EXPECT_NE(css.find("#403020"), std::string::npos) << "the text colour, 0x00BBGGRR as #RRGGBB";
    EXPECT_EQ(css.find("vertical-rl") != std::string::npos, vertical);

    // epubcheck gets a std::filesystem path built from the ASCII name rather than `out`, which is
    // why both names are ASCII.
    if (const std::optional<std::string> verdict = EpubCheck(folder_.path() / (std::string(name) + ".epub"))) {
      EXPECT_EQ(*verdict, "") << "epubcheck";
    } else {
      std::printf("epubcheck is not installed (Debian package epubcheck): the book's validity is not checked\n");
    }

    MemoryChapterSink sink;
    const ImportResult imported = ImportEpubFile(out, sink);
    ASSERT_EQ(imported.read, TxtReadStatus::Ok) << WideToUtf8(imported.problem);
    // The importer names the book after the archive's file name, "book" or "vertical", not after
    // dc:title.
    EXPECT_EQ(WideToUtf8(sink.book()), name);
    const std::vector<FixtureChapter> fixture = FixtureBook();
    ASSERT_EQ(sink.files().size(), fixture.size());
    for (std::size_t i = 0; i < fixture.size(); ++i) {
      EXPECT_EQ(WideToUtf8(sink.files()[i].name), WideToUtf8(fixture[i].name));
      EXPECT_EQ(WideToUtf8(sink.files()[i].text), WideToUtf8(fixture[i].plain));
    }
  }
}

TEST_F(EpubTest, TheLibraryPageListsEpubBooksAmongTextsAndNamesThemWithoutTheirEnding) {
  // Only the last ending counts and its case is ignored: b.EPUB and e.epub are listed, while
  // d.epub.bak is left out. The listing is sorted by name.
  for (const char16_t* name : {u"b.EPUB", u"a.txt", u"c.txt", u"d.epub.bak", u"e.epub"}) ASSERT_TRUE(WriteFileAtomic(folder_.File(name), "x"));
  std::vector<std::u16string> listed;
  for (const LibraryEntry& entry : LibraryPageEntries(folder_.folder())) listed.push_back(entry.name);
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"a.txt", u"b.EPUB", u"c.txt", u"e.epub"}));
  EXPECT_EQ(BookNameOfFile(u"书/三国.EPUB"), u"三国");
  // An EPUB's contents folder is named after the book under the first argument; the third argument
  // goes unused for this entry.
  EXPECT_EQ(ContentsFolderFor(u"/lib/", u"e.epub", u"/elsewhere/"), u"/lib/e/");
}

// Each row gives the archive entry a manifest href resolves to from its package's folder: the
// fragment and query are dropped, percent escapes are decoded, and . and .. are applied. Climbing
// above the archive root, an absolute path, a URL with a scheme, an encoded NUL or a backslash all
// give "".
TEST_F(EpubTest, NamesResolveInsideTheArchiveOrNotAtAll) {
  const struct {
    const char* folder;
    const char* href;
    const char* name;
  } cases[] = {
      {"OPS/", "text/c1.xhtml#p3", "OPS/text/c1.xhtml"},
      {"OPS/text/", "../img/a%20b.png", "OPS/img/a b.png"},
      {"OPS/", "./c1.xhtml?x", "OPS/c1.xhtml"},
      {"OPS/", "../../etc/passwd", ""},
      {"", "../c1.xhtml", ""},
      {"OPS/", "/etc/passwd", ""},
      {"OPS/", "http://example.com/c1.xhtml", ""},
      {"OPS/", "a%00b", ""},
      {"OPS/", "a\\..\\b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(epub::ResolveHref(c.folder, c.href), c.name) << c.folder << c.href;
}

TEST_F(EpubTest, DamagedProtectedAndEmptyBooksAreRefusedWritingNothing) {
  // The title, style and script elements add no text, &nbsp; becomes U+00A0 and img adds nothing;
  // the h1 supplies the chapter title.
  const std::string page = "<html><head><title>页</title><style>p{}</style><script>var x = '脚本';</script></head>"
                           "<body><h1>第一章</h1><p>正文&nbsp;一<img src=\"a.png\"/>行</p></body></html>";
  const std::string items = "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
                            "<item id=\"c1\" href=\"c1.xhtml\" media-type=\"application/xhtml+xml\"/>";
  const std::vector<std::pair<std::string, std::string>> good = {
      {"mimetype", "application/epub+zip"}, {"META-INF/container.xml", kContainer},
      {"OPS/book.opf", Package(items, "<itemref idref=\"c1\"/>")}, {"OPS/c1.xhtml", page}};
  WriteArchive(folder_.File(u"good.epub"), good);
  Result<std::vector<EpubChapter>> read = ReadEpub(folder_.File(u"good.epub"));
  ASSERT_TRUE(read) << WideToUtf8(read.error().message);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ((*read)[0].title, u"第一章");
  EXPECT_EQ((*read)[0].text, u"第一章\n正文\u00A0一行\n") << "scripts, styles and pictures give no text";

  const std::string bytes = ReadFileBytes(folder_.File(u"good.epub")).value_or("");
  // Keeping only the first half loses the ZIP central directory, which sits at the end of the
  // archive.
  ASSERT_TRUE(WriteFileAtomic(folder_.File(u"cut.epub"), bytes.substr(0, bytes.size() / 2)));
  ASSERT_TRUE(WriteFileAtomic(folder_.File(u"text.epub"), "not an archive at all"));

  // Writes the entries as an archive named `name` and returns its path, so that refused cases can
  // be built inline.
  auto with = [&](std::vector<std::pair<std::string, std::string>> entries, const char16_t* name) {
    WriteArchive(folder_.File(name), entries);
    return folder_.File(name);
  };
  // Encryption metadata that declares AES over a content document must be refused as protected.
  std::vector<std::pair<std::string, std::string>> drm = good;
  drm.push_back({"META-INF/encryption.xml",
                 "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\">"
                 "<enc:EncryptedData><enc:EncryptionMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#aes128-cbc\"/>"
                 "<enc:CipherData><enc:CipherReference URI=\"OPS/c1.xhtml\"/></enc:CipherData></enc:EncryptedData></encryption>"});
  // Only the font-embedding algorithm over a font entry; the final ReadEpub check expects this
  // book to read.
  std::vector<std::pair<std::string, std::string>> fonts = good;
  fonts.push_back({"META-INF/encryption.xml",
                   "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\">"
                   "<enc:EncryptedData><enc:EncryptionMethod Algorithm=\"http://www.idpf.org/2008/embedding\"/>"
                   "<enc:CipherData><enc:CipherReference URI=\"OPS/font.otf\"/></enc:CipherData></enc:EncryptedData></encryption>"});
  // The manifest href climbs out of OPS and the root. Even with an entry literally named
  // "../evil.xhtml" in the archive, ResolveHref gives "", so the spine has nothing readable and
  // the book is refused as empty.
  const std::u16string escaping = with(
      {{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", kContainer},
       {"OPS/book.opf", Package("<item id=\"x\" href=\"../../evil.xhtml\" media-type=\"application/xhtml+xml\"/>",
                                "<itemref idref=\"x\"/>")},
       {"../evil.xhtml", page}},
      u"escaping.epub");

  const struct {
    const char* name;
    std::u16string path;
    ErrorCode code;
    std::u16string message;
  } refused[] = {
      {"half an archive", folder_.File(u"cut.epub"), ErrorCode::Damaged, kEpubDamaged},
      {"no archive", folder_.File(u"text.epub"), ErrorCode::Damaged, kEpubDamaged},
      {"encrypted content", with(drm, u"drm.epub"), ErrorCode::Refused, kEpubProtected},
      {"no container", with({{"mimetype", "application/epub+zip"}, {"OPS/c1.xhtml", page}}, u"bare.epub"), ErrorCode::Damaged, kEpubDamaged},
      {"a spine whose document lies outside the archive", escaping, ErrorCode::Damaged, kEpubEmpty},
      {"a spine of pictures only",
       with({{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", kContainer},
             {"OPS/book.opf", Package(items, "<itemref idref=\"c1\"/>")}, {"OPS/c1.xhtml", "<html><body><img src=\"a.png\"/></body></html>"}},
            u"pictures.epub"),
       ErrorCode::Damaged, kEpubEmpty},
  };
  for (const auto& c : refused) {
    const Result<std::vector<EpubChapter>> result = ReadEpub(c.path);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().code, c.code) << c.name;
    // rfind(x, 0) == 0 is a starts-with test: the message must begin with the expected text and
    // may add detail after it.
    EXPECT_EQ(WideToUtf8(result.error().message).rfind(WideToUtf8(c.message), 0), 0u) << c.name << ": " << WideToUtf8(result.error().message);
    MemoryChapterSink sink;
    const ImportResult imported = ImportEpubFile(c.path, sink);
    EXPECT_NE(imported.read, TxtReadStatus::Ok) << c.name;
    // The importer reports exactly ReadEpub's message and writes nothing to the sink.
    EXPECT_EQ(imported.problem, result.error().message) << c.name;
    EXPECT_TRUE(sink.book().empty() && sink.files().empty()) << c.name << ": nothing written";
  }
  EXPECT_TRUE(ReadEpub(with(fonts, u"fonts.epub"))) << "obfuscated fonts alone are no protection";

  // Every entry is read within a bound.
  Result<std::unique_ptr<ZipReader>> zip = ZipReader::Open(folder_.File(u"good.epub"));
  ASSERT_TRUE(zip);
  // Index 3 is the fourth entry written, OPS/c1.xhtml, which is longer than 10 bytes, so a 10-byte
  // bound refuses the read rather than truncating it.
  EXPECT_EQ((*zip)->Read(3, 10).error().code, ErrorCode::Refused);
}

}  // namespace
}  // namespace zerrin
