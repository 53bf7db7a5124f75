#pragma once
// The library on disk as the library page and the contents screen see it: the navigation stack,
// folder listings, finding an imported book, and where an edited chapter is saved. Nothing is
// cached: every call reads the folders again.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// The navigation stack: a root ("桌面" for the desktop, "藏书库" for the library, or a drive such
// as a mount point), then one folder name per level.
using LibraryPath = std::deque<std::u16string>;
inline constexpr std::u16string_view kDesktopRoot = u"桌面";

// The library folder of a program folder: `programFolder` + "藏书库/". Every function below that
// needs the library takes this root (ending with "/") from its caller.
std::u16string LibraryRoot(std::u16string_view programFolder);

// The current folder of `path`, without a trailing separator; "" for an empty stack.
// "桌面" becomes `desktopFolder`, "藏书库" `libraryRoot`, a drive stays as it is.
std::u16string JoinLibraryPath(const LibraryPath& path, std::u16string_view libraryRoot,
                               std::u16string_view desktopFolder);

// The sub-folders and the files whose lowered name contains `extension`, each sorted by name.
// Names starting with "." are left out (a book still being imported, the temporary file of an
// atomic write). A missing folder gives two empty lists.
struct FolderListing {
  std::vector<std::u16string> folders;
  std::vector<std::u16string> files;
};
FolderListing ListFolder(std::u16string_view folder, std::u16string_view extension);

// The chapter files of a folder (names containing "xml"), sorted by name.
std::vector<std::u16string> ListChapterFiles(std::u16string_view folder);

// An imported text in the library at `libraryRoot`: a short piece "短篇/<name>.xml" is looked
// for first, then the book folder "<name>/" (returned with its trailing "/"). Not found: nullopt,
// also for a name that is not a plain file name.
struct ImportedBook {
  std::u16string path;
  bool isShortPiece = false;
};
std::optional<ImportedBook> FindImportedBook(std::u16string_view libraryRoot, std::u16string_view bookName);

// The chapter file a reader starts an imported text with: the short piece itself, else the
// first chapter file of the book folder; nothing for a book folder without chapters.
std::optional<std::u16string> FirstChapterOf(const ImportedBook& book);

// One entry of the library page or the contents screen. `name` is the name on disk and is what
// paths are built from; `display` is what the screen shows (number prefix and, for chapter files,
// ".xml" removed; ASCII letters of file names in lower case).
struct LibraryEntry {
  std::u16string name;
  int number = -1;
  std::u16string display;
  bool isFolder = false;
};

// The library page of a folder: its sub-folders, then its ".txt" and ".epub" files.
std::vector<LibraryEntry> LibraryPageEntries(std::u16string_view folder);
// The contents screen of a book folder: its chapter files.
std::vector<LibraryEntry> ContentsEntries(std::u16string_view bookFolder);

// The folder whose chapters the contents screen lists after `selectedEntry` (a library page
// entry) was chosen in `currentFolder`: the imported book of a ".txt" entry in the library at
// `libraryRoot`, else the folder.
std::u16string ContentsFolderFor(std::u16string_view libraryRoot, std::u16string_view selectedEntry,
                                 std::u16string_view currentFolder);

// The file of a contents entry.
std::u16string ContentsChapterPath(std::u16string_view bookFolder, const LibraryEntry& entry);

// Where the chapter on display is saved: the current folder itself when it names a chapter file
// (holds ".xml"), else "<current folder>/<stored name>.xml", whose folders the caller creates
// (CreateFolderPath) before writing when `createFolders` is set.
struct ChapterSaveTarget {
  std::u16string path;
  bool createFolders = false;
};
ChapterSaveTarget ChapterSavePath(std::u16string_view currentFolder, std::u16string_view storedName);

// The stored name of a chapter new in its folder: "%04d_" with the number of the last contents
// entry (1 when it has none) and the chapter's first line made safe as a name, or "默认" when
// nothing of the line is left.
std::u16string NewChapterStoredName(int lastEntryNumber, std::u16string_view firstLine);

}  // namespace zerrin
