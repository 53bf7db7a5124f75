/*
 * Reads an EPUB archive into titled chapter texts and writes them through a ChapterSink. ReadEpub
 * opens the zip, refuses encrypted content and finds the package document through the container
 * entry. It collects the manifest and spine, takes navigation titles from the nav document or the
 * NCX, then walks the spine, turning each XHTML document into text and a title. Every entry read
 * goes through one Archive, whose byte counter caps what the whole book may read. ImportEpubFile
 * optionally converts each chapter's script and hands it to WriteChapterBody under a numbered
 * name.
 */
#include "library/epub_import.h"

#include <map>
#include <memory>

#include "document/script_conversion.h"
#include "document/xml_cursor.h"
#include "library/epub_book.h"
#include "library/library_names.h"
#include "platform/wide_string.h"
#include "platform/xhtml_text.h"
#include "platform/zip_archive.h"

namespace zerrin {
namespace {

// The deepest nesting the package documents are walked to.
constexpr int kMaxDepth = 64;
// An archive listing more entries than this is reported as damaged before any entry is read.
constexpr std::size_t kMaxEntries = 100000;
// Room in a chapter file's name for the number prefix, the part number and ".xml".
constexpr std::size_t kTitleBytes = kMaxNameBytes - 32;

// The fixed damaged message ends in a full stop, or in a colon and the reason when one is given.
Error Damaged(std::u16string_view why = {}) {
  return MakeError(ErrorCode::Damaged, std::u16string(kEpubDamaged) + (why.empty() ? u"。" : u"：" + std::u16string(why)));
}

// Drops a namespace prefix: "opf:item" gives "item".
std::u16string LocalName(std::u16string_view tag) {
  const std::size_t colon = tag.rfind(u':');
  return std::u16string(colon == std::u16string_view::npos ? tag : tag.substr(colon + 1));
}

// Calls `visit` for every element below the cursor's position, depth first, in document order.
template <class Visit>
void ForEachElement(CXmlCursor& xml, const Visit& visit, int depth = 0) {
  // Elements nested deeper than kMaxDepth are skipped with their subtrees; the caller's
  // LeaveElement still closes the element it entered.
  if (depth > kMaxDepth) return;
  while (xml.FindElement()) {
    visit(xml, LocalName(xml.GetTagName()));
    if (xml.EnterElement()) {
      ForEachElement(xml, visit, depth + 1);
      xml.LeaveElement();
    }
  }
}

// A leading UTF-8 byte order mark is dropped before the bytes are decoded to UTF-16 for the
// cursor.
CXmlCursor ParseXml(const std::string& bytes) {
  std::string_view text = bytes;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  CXmlCursor xml;
  xml.SetDocument(Utf8ToWide(text));
  return xml;
}

// Keeps the trailing slash, the form ResolveHref expects: "OEBPS/content.opf" gives "OEBPS/", a
// name without a slash gives "".
std::string FolderOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

// The archive with its entries looked up by name, read within the size limits.
class Archive {
 public:
  // Directories and symbolic links are not indexed, so Has and Read treat them as absent; for a
  // repeated name the first entry is kept.
  explicit Archive(std::unique_ptr<ZipReader> zip) : zip_(std::move(zip)) {
    const auto& entries = zip_->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].directory && !entries[i].symlink) byName_.emplace(entries[i].name, i);
  }
  bool Has(const std::string& name) const { return byName_.count(name) != 0; }
  Result<std::string> Read(const std::string& name) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return MakeError(ErrorCode::NotFound);
    // A read may take no more than the rest of the book's budget and no more than the per-entry
    // limit; only successful reads count against the budget.
    const std::uint64_t room = kMaxEpubBookBytes - read_;
    Result<std::string> data = zip_->Read(found->second, std::min(room, kMaxEpubEntryBytes));
    if (data) read_ += data->size();
    return data;
  }

 private:
  std::unique_ptr<ZipReader> zip_;
  std::map<std::string, std::size_t> byName_;
  std::uint64_t read_ = 0;
};

// Encrypted content, other than fonts obfuscated as the EPUB rules allow, is protection.
Status CheckEncryption(Archive& archive) {
  // No encryption entry means nothing is protected; an unreadable one counts as damage.
  if (!archive.Has(epub::kEncryptionPath)) return Ok();
  Result<std::string> bytes = archive.Read(epub::kEncryptionPath);
  if (!bytes) return Damaged();
  CXmlCursor xml = ParseXml(*bytes);
  bool protectedContent = false;
  ForEachElement(xml, [&](CXmlCursor& e, const std::u16string& name) {
    if (name != u"EncryptionMethod") return;
    const std::u16string algorithm = e.GetAttribute(u"Algorithm");
    // Any EncryptionMethod naming an algorithm other than the two accepted identifiers refuses the
    // whole book.
    if (algorithm != u"http://www.idpf.org/2008/embedding" && algorithm != u"http://ns.adobe.com/pdf/enc#RC")
      protectedContent = true;
  });
  if (protectedContent) return MakeError(ErrorCode::Refused, kEpubProtected);
  return Ok();
}

struct ManifestItem {
  std::string name;  // the archive entry
  std::u16string mediaType;
  std::u16string properties;
};

struct Package {
  std::map<std::u16string, ManifestItem> manifest;  // by id
  std::vector<std::u16string> spine;                // ids
  std::u16string tocId;                             // the spine's NCX
};

// Elements are matched by local name anywhere in the document. An item whose href resolves to
// nothing is dropped, a repeated id keeps its first item, and the spine follows the order of the
// itemref elements.
Result<Package> ReadPackage(Archive& archive, const std::string& path) {
  Result<std::string> bytes = archive.Read(path);
  if (!bytes) return Damaged(u"找不到包文件");
  const std::string folder = FolderOf(path);
  CXmlCursor xml = ParseXml(*bytes);
  Package package;
  ForEachElement(xml, [&](CXmlCursor& e, const std::u16string& name) {
    if (name == u"item") {
      ManifestItem item{epub::ResolveHref(folder, WideToUtf8(e.GetAttribute(u"href"))), e.GetAttribute(u"media-type"),
                        e.GetAttribute(u"properties")};
      if (!item.name.empty()) package.manifest.emplace(e.GetAttribute(u"id"), std::move(item));
    } else if (name == u"itemref") {
      package.spine.push_back(e.GetAttribute(u"idref"));
    } else if (name == u"spine") {
      package.tocId = e.GetAttribute(u"toc");
    }
  });
  if (package.spine.empty()) return Damaged(u"没有阅读顺序");
  return package;
}

// Only the first rootfile counts; its full-path is resolved from the archive root, so an absolute
// or escaping path yields no root.
std::optional<std::string> RootFile(Archive& archive) {
  Result<std::string> bytes = archive.Read(epub::kContainerPath);
  if (!bytes) return std::nullopt;
  CXmlCursor xml = ParseXml(*bytes);
  std::string root;
  ForEachElement(xml, [&](CXmlCursor& e, const std::u16string& name) {
    if (name == u"rootfile" && root.empty()) root = epub::ResolveHref("", WideToUtf8(e.GetAttribute(u"full-path")));
  });
  if (root.empty()) return std::nullopt;
  return root;
}

// The navigation's title of each document (the first link to it), by entry name.
std::map<std::string, std::u16string> NavigationTitles(Archive& archive, const Package& package) {
  std::map<std::string, std::u16string> titles;
  for (const auto& [id, item] : package.manifest) {
    // Items are visited in id order; the first whose properties contain "nav" and that reads and
    // parses supplies the titles, and a failing one falls through to the next.
    if (item.properties.find(u"nav") == std::u16string::npos) continue;
    Result<std::string> bytes = archive.Read(item.name);
    if (!bytes) continue;
    Result<XhtmlText> nav = ReadXhtmlText(*bytes);
    if (!nav) continue;
    for (const XhtmlLink& link : nav->links) {
      const std::string target = epub::ResolveHref(FolderOf(item.name), WideToUtf8(link.href));
      // For a document linked more than once, the first link's text is kept.
      if (!target.empty() && !link.text.empty()) titles.emplace(target, link.text);
    }
    return titles;
  }
  // An EPUB 2 book: the NCX.
  const auto ncx = package.manifest.find(package.tocId);
  if (ncx == package.manifest.end()) return titles;
  Result<std::string> bytes = archive.Read(ncx->second.name);
  if (!bytes) return titles;
  CXmlCursor xml = ParseXml(*bytes);
  // An NCX label is the last <text> seen before a <content>; clearing it after each content keeps
  // one entry's label from naming the next.
  std::u16string label;
  ForEachElement(xml, [&](CXmlCursor& e, const std::u16string& name) {
    if (name == u"text") {
      label = e.GetElementText();
    } else if (name == u"content") {
      const std::string target = epub::ResolveHref(FolderOf(ncx->second.name), WideToUtf8(e.GetAttribute(u"src")));
      if (!target.empty() && !label.empty()) titles.emplace(target, label);
      label.clear();
    }
  });
  return titles;
}

bool IsDocument(const std::u16string& mediaType) {
  return mediaType == u"application/xhtml+xml" || mediaType == u"text/html";
}

}  // namespace

Result<std::vector<EpubChapter>> ReadEpub(std::u16string_view path) {
  Result<std::unique_ptr<ZipReader>> zip = ZipReader::Open(path);
  if (!zip) {
    // A missing file keeps its NotFound error; any other open failure is reported as damage.
    if (zip.error().code == ErrorCode::NotFound) return zip.error();
    return Damaged();
  }
  if ((*zip)->entries().size() > kMaxEntries) return Damaged(u"文件过多");
  Archive archive(std::move(*zip));
  if (Status encrypted = CheckEncryption(archive); !encrypted) return encrypted.error();
  const std::optional<std::string> root = RootFile(archive);
  if (!root) return Damaged(u"找不到 META-INF/container.xml 或其中的包文件");
  Result<Package> package = ReadPackage(archive, *root);
  if (!package) return package.error();
  const std::map<std::string, std::u16string> navTitles = NavigationTitles(archive, *package);

  std::vector<EpubChapter> chapters;
  for (const std::u16string& id : package->spine) {
    const auto item = package->manifest.find(id);
    // Spine ids without a manifest item, non-XHTML items and the navigation document are not
    // chapters.
    if (item == package->manifest.end() || !IsDocument(item->second.mediaType)) continue;
    if (item->second.properties.find(u"nav") != std::u16string::npos) continue;  // the contents page
    Result<std::string> bytes = archive.Read(item->second.name);
    if (!bytes) {
      if (bytes.error().code == ErrorCode::NotFound) continue;  // a document the archive lacks
      // A Refused read is reported as a file too large; any other read error ends the whole
      // import.
      return Damaged(bytes.error().code == ErrorCode::Refused ? u"文件过大" : u"");
    }
    Result<XhtmlText> page = ReadXhtmlText(*bytes);
    if (!page) continue;
    EpubChapter chapter;
    for (const XhtmlBlock& block : page->blocks) {
      // The first heading block names the chapter; every block, headings included, adds its text
      // and a line break.
      if (block.heading > 0 && chapter.title.empty()) chapter.title = block.text;
      chapter.text += block.text + u"\n";
    }
    if (chapter.text.empty()) continue;  // a cover or a picture page
    // Without a heading, the navigation's title for the entry is used, else the page's own title.
    if (chapter.title.empty()) {
      const auto nav = navTitles.find(item->second.name);
      chapter.title = nav != navTitles.end() ? nav->second : page->title;
    }
    chapters.push_back(std::move(chapter));
  }
  if (chapters.empty()) return MakeError(ErrorCode::Damaged, kEpubEmpty);
  return chapters;
}

ImportResult ImportEpubFile(std::u16string_view path, ChapterSink& sink, const ScriptConverter* converter) {
  ImportResult result;
  result.bookName = BookNameOfFile(path);
  Result<std::vector<EpubChapter>> chapters = ReadEpub(path);
  if (!chapters) {
    result.problem = chapters.error().message;
    return result;
  }
  // The result reports UTF-8 text split at headings, since each EPUB document becomes one chapter.
  result.read = TxtReadStatus::Ok;
  result.encoding = TxtEncoding::Utf8;
  result.split.method = SplitMethod::Headings;
  // A refused book returns before any chapter is converted or written.
  if (!sink.BeginBook(result.bookName)) {
    result.split.bookRefused = true;
    return result;
  }
  int n = 0;
  for (EpubChapter& chapter : *chapters) {
    if (converter) {
      chapter.title = ConvertText(chapter.title, *converter);
      chapter.text = ConvertText(chapter.text, *converter);
    }
    std::u16string title = SafeNamePart(chapter.title, kTitleBytes);
    // An empty name part falls back to a section number: with n at 2, the title is "第3节" and the
    // name "0003_第3节".
    if (title.empty()) title = Format(u"第%d节", n + 1);
    // WriteChapterBody writes a long chapter as numbered parts and adds to the split counts.
    WriteChapterBody(sink, Format(u"%04d_", ++n) + title, chapter.text, result.split);
  }
  result.split.bookNotKept = !sink.EndBook();
  return result;
}

}  // namespace zerrin
