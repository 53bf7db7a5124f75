/*
 * Reads the library folders for the library page and the contents screen and turns their entries
 * into LibraryEntry values. Each entry keeps its name on disk for building paths and a display
 * name made by the number-prefix rule. ListFolder is the one filter for hidden names and
 * extensions, and the chapter, page and contents listings are built on it. The remaining functions
 * only compose paths: the navigation stack to a folder, a selected entry to its book folder, a
 * chapter to its save target and a new chapter to its stored name.
 */
#include "library/library_store.h"

#include <algorithm>
#include <iterator>

#include "library/library_names.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::u16string WithoutXmlExtension(std::u16string_view name) {
  constexpr std::u16string_view kXml = u".xml";
  if (name.size() >= kXml.size() && AsciiLower(name.substr(name.size() - kXml.size())) == kXml)
    name.remove_suffix(kXml.size());
  return std::u16string(name);
}

LibraryEntry EntryOf(std::u16string name, bool isFolder, bool isChapter) {
  NumberedName numbered = SplitNumberPrefix(name);
  LibraryEntry entry;
  entry.number = numbered.number;
  // Only the display names of files are lowered, after the number is split off; chapters then also
  // lose one ".xml" in any case. "0003_Intro.XML" shows number 3 and "intro", while `name` keeps
  // the original for paths.
  entry.display = isFolder ? std::move(numbered.display) : AsciiLower(numbered.display);
  if (isChapter) entry.display = WithoutXmlExtension(entry.display);
  entry.isFolder = isFolder;
  entry.name = std::move(name);
  return entry;
}

}  // namespace

std::u16string LibraryRoot(std::u16string_view programFolder) {
  return FolderPath(JoinPath(FolderPath(programFolder), kLibraryFolder));
}

std::u16string JoinLibraryPath(const LibraryPath& path, std::u16string_view libraryRoot,
                               std::u16string_view desktopFolder) {
  if (path.empty()) return {};
  std::u16string folder;
  const std::u16string& root = path.front();
  if (root == kDesktopRoot) {
    folder = WithoutTrailingSeparator(desktopFolder);
  } else if (root == kLibraryFolder) {
    folder = WithoutTrailingSeparator(libraryRoot);
  } else {
    folder = root;
  }
  // An empty root folder still puts a separator before the first name.
  if (folder.empty() && path.size() > 1) folder = u"/";
  for (std::size_t i = 1; i < path.size(); ++i) folder = JoinPath(folder, path[i]);
  return folder;
}

FolderListing ListFolder(std::u16string_view folder, std::u16string_view extension) {
  FolderListing listing;
  const std::u16string lowered = AsciiLower(extension);
  for (FolderEntry& e : ListFolderSorted(folder)) {
    // Hidden names: books being imported and the temporary files of atomic writes, whole or
    // left behind by a crash, besides whatever else is hidden by its own name.
    if (!e.name.empty() && e.name.front() == u'.') continue;
    if (e.isFolder) {
      listing.folders.push_back(std::move(e.name));
    } else if (AsciiLower(e.name).find(lowered) != std::u16string::npos) {
      listing.files.push_back(std::move(e.name));
    }
  }
  return listing;
}

std::vector<std::u16string> ListChapterFiles(std::u16string_view folder) {
  return ListFolder(folder, u"xml").files;
}

std::optional<std::u16string> FirstChapterOf(const ImportedBook& book) {
  if (book.isShortPiece) return book.path;
  const std::vector<std::u16string> chapters = ListChapterFiles(book.path);
  if (chapters.empty()) return std::nullopt;
  return JoinPath(book.path, chapters.front());
}

std::optional<ImportedBook> FindImportedBook(std::u16string_view libraryRoot, std::u16string_view bookName) {
  // Checked before any path is built from the name, so "..", "a/b" or an empty name finds nothing
  // rather than a path outside the library root.
  if (!IsPlainName(bookName)) return std::nullopt;
  std::u16string piece = JoinPath(JoinPath(libraryRoot, kShortPieceFolder), ShortPieceFileName(bookName));
  if (FileExists(piece)) return ImportedBook{std::move(piece), true};
  std::u16string book = FolderPath(JoinPath(libraryRoot, bookName));
  if (FolderExists(book)) return ImportedBook{std::move(book), false};
  return std::nullopt;
}

std::vector<LibraryEntry> LibraryPageEntries(std::u16string_view folder) {
  FolderListing listing = ListFolder(folder, u".txt");
  // EPUB books are imported as texts are, and listed among them.
  std::vector<std::u16string> books = ListFolder(folder, u".epub").files;
  // Names holding ".txt" anywhere were already picked up by the ".txt" listing, and ".epub" must
  // end the name. Together the two filters keep each file in the result once.
  std::erase_if(books, [](const std::u16string& name) { return !IsEpubFileName(name) || ContainsNoCase(name, u".txt"); });
  std::vector<std::u16string> files;
  // std::merge expects both lists already ordered by NameLess. The result is one ordered list with
  // texts and EPUB files mixed, rather than one kind appended after the other.
  std::merge(listing.files.begin(), listing.files.end(), books.begin(), books.end(), std::back_inserter(files),
             [](const std::u16string& a, const std::u16string& b) { return NameLess(a, b); });
  std::vector<LibraryEntry> entries;
  entries.reserve(listing.folders.size() + files.size());
  for (std::u16string& name : listing.folders) entries.push_back(EntryOf(std::move(name), true, false));
  for (std::u16string& name : files) entries.push_back(EntryOf(std::move(name), false, false));
  return entries;
}

std::vector<LibraryEntry> ContentsEntries(std::u16string_view bookFolder) {
  std::vector<LibraryEntry> entries;
  for (std::u16string& name : ListChapterFiles(bookFolder)) entries.push_back(EntryOf(std::move(name), false, true));
  return entries;
}

std::u16string ContentsFolderFor(std::u16string_view libraryRoot, std::u16string_view selectedEntry,
                                 std::u16string_view currentFolder) {
  // A ".txt" anywhere in the entry, or a ".epub" ending, marks an imported text. "三国.txt" gives
  // the book folder 三国 under libraryRoot; any other entry, such as a folder, keeps the current
  // folder.
  if (ContainsNoCase(selectedEntry, u".txt") || IsEpubFileName(selectedEntry))
    return FolderPath(JoinPath(libraryRoot, BookNameOfFile(selectedEntry)));
  return std::u16string(currentFolder);
}

std::u16string ContentsChapterPath(std::u16string_view bookFolder, const LibraryEntry& entry) {
  return JoinPath(bookFolder, entry.name);
}

ChapterSaveTarget ChapterSavePath(std::u16string_view currentFolder, std::u16string_view storedName) {
  // The search is case-sensitive. A current folder holding ".xml" anywhere is taken as the chapter
  // file itself, and no folders are created for it.
  if (currentFolder.find(u".xml") != std::u16string_view::npos) return {std::u16string(currentFolder), false};
  return {JoinPath(currentFolder, std::u16string(storedName) + u".xml"), true};
}

std::u16string NewChapterStoredName(int lastEntryNumber, std::u16string_view firstLine) {
  // The line is the chapter's own text: it must not carry the name out of its folder.
  std::u16string title = SafeNamePart(firstLine, kMaxNameBytes - 16);
  if (title.empty()) title = u"默认";
  // The last entry's number is used as it is, not increased, and -1 gives 1. For example, 7 and
  // "第一回" give "0007_第一回".
  return Format(u"%04d_", lastEntryNumber < 0 ? 1 : lastEntryNumber) + title;
}

}  // namespace zerrin
