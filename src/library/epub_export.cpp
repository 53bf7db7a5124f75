/*
 * Turns one book folder of the library into an EPUB 3 archive. WriteEpub lists the folder's
 * chapter files and reads the first chapter early to take the book's title and author from its
 * first lines. It then writes the fixed entries, the package document, the navigation document and
 * the style sheet, followed by each chapter, which is read and rendered one at a time.
 * ParagraphsOf flattens a loaded chapter into paragraphs of marked characters, and ChapterXhtml
 * renders them; MarkedXhtml wraps each run of equal marks in a span whose classes StyleSheet
 * styles. ChapterFileName is the one source of chapter entry names, so package, navigation and
 * written entries agree.
 */
#include "library/epub_export.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "document/run_text.h"
#include "library/epub_book.h"
#include "library/library_names.h"
#include "library/library_store.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "platform/zip_archive.h"

namespace zerrin {
namespace {

struct Paragraph {
  // Line-end characters are left out; each paragraph becomes its own element in the output
  // instead.
  std::vector<MarkedChar> chars;  // without line ends
  // Set when any character block of the paragraph is a code line; rendered with class "code" and
  // no indent.
  bool code = false;
};

struct ChapterPage {
  std::u16string title;  // the file's name without its number and ".xml"
  std::vector<Paragraph> paragraphs;
};

// Rebuilds the paragraph's UTF-16 text, appending the second unit of a surrogate pair where `low`
// is nonzero; the marks are ignored.
std::u16string PlainText(const Paragraph& p) {
  std::u16string text;
  for (const MarkedChar& c : p.chars) {
    text += c.ch;
    if (c.low) text += c.low;
  }
  return text;
}

// Strips ASCII spaces, tabs and the ideographic space U+3000 from both ends only; inner spaces
// stay.
std::u16string Trimmed(std::u16string_view text) {
  auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

// Each child of the chapter root is one paragraph: a child that holds characters itself is used
// alone, otherwise its own children that hold characters are joined in order.
std::vector<Paragraph> ParagraphsOf(const Chapter& chapter) {
  std::vector<Paragraph> out;
  for (const chunk* p = chapter.root->first; p; p = NextChild(*p)) {
    Paragraph paragraph;
    const chunk* first = HoldsCharacters(*p) ? p : p->first;
    // When `first` is the paragraph itself the step yields null, so the loop runs once; otherwise
    // it walks the paragraph's children.
    for (const chunk* b = first; b; b = b == p ? nullptr : NextChild(*b)) {
      if (!HoldsCharacters(*b)) continue;
      paragraph.code = paragraph.code || IsCodeLine(*b);
      for (const charItem* c = b->firstChar; c; c = c->next) {
        if (c->ch == u'\r' || c->ch == u'\n') continue;
        paragraph.chars.push_back(MarkedChar{c->ch, c->low, c->fMark, c->tMark});
      }
    }
    out.push_back(std::move(paragraph));
  }
  // An empty last paragraph is the page's place for more text, not text.
  while (!out.empty() && out.back().chars.empty()) out.pop_back();
  return out;
}

// The paragraph's characters with each marked run in a span of its marks' classes.
std::string MarkedXhtml(const std::vector<MarkedChar>& chars) {
  // Example: "ab" with fMark 21 followed by an unmarked "c" gives <span class="run
  // f21">ab</span>c.
  std::string out;
  for (std::size_t i = 0; i < chars.size();) {
    std::size_t end = i + 1;
    while (end < chars.size() && chars[end].fMark == chars[i].fMark && chars[end].tMark == chars[i].tMark) ++end;
    std::u16string text;
    for (std::size_t k = i; k < end; ++k) {
      text += chars[k].ch;
      if (chars[k].low) text += chars[k].low;
    }
    std::string classes;
    // The marks are printed as unsigned 16-bit numbers, the form the .f21 to .f23 classes of the
    // style sheet use.
    if (chars[i].fMark != 0) classes += "run f" + std::to_string(static_cast<std::uint16_t>(chars[i].fMark));
    if (chars[i].tMark != 0) classes += std::string(classes.empty() ? "" : " ") + "mark t" + std::to_string(static_cast<std::uint16_t>(chars[i].tMark));
    if (classes.empty()) {
      out += epub::XmlText(text);
    } else {
      out += "<span class=\"" + classes + "\">" + epub::XmlText(text) + "</span>";
    }
    i = end;
  }
  return out;
}

// Index 0 gives "c0001.xhtml"; the navigation, the manifest and the written entries all call this,
// so their links agree.
std::string ChapterFileName(std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "c%04zu.xhtml", index + 1);
  return name;
}

// The vertical flag only puts class "vertical" on the html element; the writing mode itself comes
// from the style sheet.
std::string DocumentHead(std::u16string_view title, bool vertical) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n") +
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
         "xml:lang=\"zh\" lang=\"zh\"" + (vertical ? " class=\"vertical\"" : "") + ">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
         epub::XmlText(title) + "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n";
}

std::string ChapterXhtml(const ChapterPage& page, bool vertical) {
  std::string out = DocumentHead(page.title, vertical) + "<body>\n<section epub:type=\"chapter\">\n";
  // Only the first paragraph can become the h1, and only when its trimmed text equals the title
  // taken from the file name; every other paragraph is a plain, blank or code paragraph.
  bool first = true;
  for (const Paragraph& p : page.paragraphs) {
    // The chapter's heading line, as the importer writes it, is the document's heading.
    if (first && !p.code && !p.chars.empty() && Trimmed(PlainText(p)) == page.title) {
      out += "<h1>" + MarkedXhtml(p.chars) + "</h1>\n";
    } else if (p.chars.empty()) {
      out += "<p class=\"blank\"></p>\n";
    } else {
      out += std::string(p.code ? "<p class=\"code\">" : "<p>") + MarkedXhtml(p.chars) + "</p>\n";
    }
    first = false;
  }
  return out + "</section>\n</body>\n</html>\n";
}

// `bgr` holds 0x00BBGGRR, so the bytes are printed low to high: 0x000000FF gives "#ff0000".
std::string CssColour(std::int32_t bgr) {
  char text[8];
  const auto v = static_cast<std::uint32_t>(bgr);
  std::snprintf(text, sizeof text, "#%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  return text;
}

// A chosen face is quoted and put first in the font list, ahead of the fixed fallbacks.
std::string StyleSheet(const EpubLook& look) {
  std::string face;
  if (!look.face.empty()) face = "\"" + WideToUtf8(look.face) + "\", ";
  std::string css = "@charset \"UTF-8\";\n";
  css += "html { color: " + CssColour(look.text) + "; background-color: " + CssColour(look.background) + "; }\n";
  if (look.vertical) css += "html { writing-mode: vertical-rl; -epub-writing-mode: vertical-rl; }\n";
  css += "body { font-family: " + face + "\"AR PL UKai CN\", \"LXGW WenKai\", \"Noto Serif CJK SC\", serif; line-height: 1.8; margin: 0 1em; }\n"
         "h1 { font-size: 1.4em; font-weight: bold; text-align: center; margin: 1em 0; }\n"
         "p { text-indent: 2em; margin: 0.3em 0; }\n"
         "p.blank { min-height: 1em; }\n"
         "p.code { text-indent: 0; font-family: monospace; white-space: pre-wrap; }\n"
         ".run { background-color: #f6e7b0; border-radius: 0.4em; padding: 0 0.1em; }\n"
         ".f21 { color: #007a00; }\n"
         ".f22 { background-color: transparent; border: 2px dotted #c03030; border-radius: 50%; }\n"
         ".f23 { background-color: transparent; color: #c00000; }\n"
         ".mark { -epub-text-emphasis-style: dot; text-emphasis-style: dot; text-decoration: underline dotted; }\n"
         "nav ol { list-style-type: none; }\n";
  return css;
}

// Lists every chapter in library order, each linked by index to the file name ChapterFileName
// gives it.
std::string NavXhtml(const EpubTitle& title, const std::vector<std::u16string>& chapters, bool vertical) {
  std::string out = DocumentHead(title.title, vertical) + "<body>\n<nav epub:type=\"toc\" id=\"toc\">\n<h1>" +
                    epub::XmlText(title.title) + "</h1>\n<ol>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    out += "<li><a href=\"" + ChapterFileName(i) + "\">" + epub::XmlText(chapters[i]) + "</a></li>\n";
  }
  return out + "</ol>\n</nav>\n</body>\n</html>\n";
}

// A stable identifier for the book: the same title and author give the same one.
std::string BookIdentifier(const EpubTitle& title) {
  // The title and author joined by a line feed are hashed two ways in 64 bits; the results fill
  // the hex fields of a UUID-shaped string, with the version digit fixed to 4 and the variant bits
  // set by 0x8000.
  const std::string key = WideToUtf8(title.title + u"\n" + title.author);
  std::uint64_t a = 1469598103934665603ull, b = 1099511628211ull * 7;
  for (unsigned char c : key) {
    a = (a ^ c) * 1099511628211ull;
    b = (b ^ c) * 6364136223846793005ull + 1442695040888963407ull;
  }
  char text[64];
  std::snprintf(text, sizeof text, "urn:uuid:%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>(a >> 16) & 0xFFFF, static_cast<unsigned>(a) & 0xFFF,
                0x8000 | (static_cast<unsigned>(b >> 48) & 0x3FFF), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return text;
}

// The current time in UTC to the second, used as the dcterms:modified value.
std::string ModifiedNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Manifest ids c1 to cN match the files c0001.xhtml onward, and the spine lists the same ids in
// order; vertical books turn pages from the right.
std::string PackageDocument(const EpubTitle& title, std::size_t chapters, bool vertical) {
  std::string opf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\" xml:lang=\"zh\">\n"
                    "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                    "<dc:identifier id=\"book-id\">" + BookIdentifier(title) + "</dc:identifier>\n"
                    "<dc:title>" + epub::XmlText(title.title) + "</dc:title>\n";
  if (!title.author.empty()) opf += "<dc:creator>" + epub::XmlText(title.author) + "</dc:creator>\n";
  opf += "<dc:language>zh</dc:language>\n<meta property=\"dcterms:modified\">" + ModifiedNow() + "</meta>\n</metadata>\n<manifest>\n"
         "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
         "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n";
  for (std::size_t i = 0; i < chapters; ++i) {
    opf += "<item id=\"c" + std::to_string(i + 1) + "\" href=\"" + ChapterFileName(i) + "\" media-type=\"application/xhtml+xml\"/>\n";
  }
  opf += std::string("</manifest>\n<spine") + (vertical ? " page-progression-direction=\"rtl\"" : "") + ">\n";
  for (std::size_t i = 0; i < chapters; ++i) opf += "<itemref idref=\"c" + std::to_string(i + 1) + "\"/>\n";
  return opf + "</spine>\n</package>\n";
}

// Names OEBPS/content.opf as the root file, the entry WriteEpub writes the package document to.
const char kContainerXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n"
    "</container>\n";

// What follows a label ("书名：", "作者:") at the start of a line, trimmed.
std::u16string AfterLabel(std::u16string_view line, std::u16string_view label) {
  // The colon, full-width or ASCII, must follow the label directly: "书名：X" gives "X", while "书名
  // ：X" gives nothing.
  if (line.substr(0, label.size()) != label) return {};
  line.remove_prefix(label.size());
  if (!line.empty() && (line.front() == u'：' || line.front() == u':')) return Trimmed(line.substr(1));
  return {};
}

}  // namespace

// Reads at most 12 lines; the first title and the first author found are kept, and later lines do
// not replace them.
EpubTitle TitleFromFirstLines(std::u16string_view folderName, const std::u16string& firstLines) {
  EpubTitle found;
  std::size_t start = 0;
  for (int n = 0; n < 12 && start < firstLines.size(); ++n) {
    std::size_t end = firstLines.find(u'\n', start);
    if (end == std::u16string::npos) end = firstLines.size();
    const std::u16string line = Trimmed(std::u16string_view(firstLines).substr(start, end - start));
    start = end + 1;
    if (found.title.empty()) {
      found.title = AfterLabel(line, u"书名");
      if (found.title.empty()) found.title = AfterLabel(line, u"書名");
      // Example: "《山河》" has size 4 and 》 at index 3, so substr(1, 2) gives "山河".
      if (found.title.empty() && line.size() > 2 && line.front() == u'《' && line.find(u'》') != std::u16string::npos) {
        found.title = Trimmed(line.substr(1, line.find(u'》') - 1));
      }
    }
    if (found.author.empty()) found.author = AfterLabel(line, u"作者");
  }
  // With no title in the text, the folder name's display part, its number prefix removed, is used.
  if (found.title.empty()) found.title = SplitNumberPrefix(folderName).display;
  return found;
}

Result<int> WriteEpub(std::u16string_view bookFolder, std::u16string_view outPath, const EpubLook& look) {
  const std::u16string folder(WithoutTrailingSeparator(bookFolder));
  const std::vector<LibraryEntry> entries = ContentsEntries(folder);
  if (entries.empty()) return MakeError(ErrorCode::NotFound, u"书中没有章节：" + folder);
  std::vector<std::u16string> titles;
  for (const LibraryEntry& entry : entries) {
    std::u16string display = SplitNumberPrefix(entry.name).display;
    // Strips ".xml" in any letter case, leaving the chapter's title.
    if (display.size() > 4 && AsciiLower(display.substr(display.size() - 4)) == u".xml") display.resize(display.size() - 4);
    titles.push_back(std::move(display));
  }

  // One chapter at a time, so that a long book is never held whole.
  const PageGeometry geometry;
  auto read = [&](std::size_t i) -> Result<ChapterPage> {
    // Each call loads and flattens one chapter; the loaded document is dropped when the lambda
    // returns.
    Result<LoadedChapter> loaded = ReadChapter(ContentsChapterPath(folder, entries[i]), geometry);
    if (!loaded) {
      Error error = loaded.error();
      // The entry's name is put before the message, with a default text when the reader gave none.
      error.message = entries[i].name + u"：" + (error.message.empty() ? std::u16string(kCannotOpenChapter) : error.message);
      return error;
    }
    return ChapterPage{titles[i], ParagraphsOf(loaded->chapter)};
  };
  // The first chapter is read before ZipWriter::Create is called, so a first chapter that cannot
  // be read returns its error before any archive is opened.
  Result<ChapterPage> first = read(0);
  if (!first) return first.error();
  std::u16string firstLines;
  // Up to 12 paragraphs, one per line, the same 12 lines TitleFromFirstLines looks at.
  for (std::size_t i = 0; i < first->paragraphs.size() && i < 12; ++i) firstLines += PlainText(first->paragraphs[i]) + u"\n";
  const std::u16string_view folderName = PathName(folder);
  const EpubTitle title = TitleFromFirstLines(folderName, firstLines);

  Result<std::unique_ptr<ZipWriter>> zip = ZipWriter::Create(outPath);
  if (!zip) return zip.error();
  ZipWriter& writer = **zip;
  // The mimetype comes first and is stored, so that the archive's first bytes say what it is.
  Status status = writer.Add("mimetype", epub::kMimetype, false);
  // Each later step runs only while status is good; the first failure skips the rest and is
  // returned at the end.
  if (status) status = writer.Add(epub::kContainerPath, kContainerXml);
  if (status) status = writer.Add("OEBPS/content.opf", PackageDocument(title, entries.size(), look.vertical));
  if (status) status = writer.Add("OEBPS/nav.xhtml", NavXhtml(title, titles, look.vertical));
  if (status) status = writer.Add("OEBPS/style.css", StyleSheet(look));
  for (std::size_t i = 0; status && i < entries.size(); ++i) {
    // Chapter 0 reuses the page already read for the title instead of reading it twice.
    Result<ChapterPage> page = i == 0 ? std::move(first) : read(i);
    // A chapter that cannot be read returns at once, without Finish being called on the writer.
    if (!page) return page.error();
    status = writer.Add("OEBPS/" + ChapterFileName(i), ChapterXhtml(*page, look.vertical));
  }
  if (status) status = writer.Finish();
  if (!status) return status.error();
  return static_cast<int>(entries.size());
}

}  // namespace zerrin
