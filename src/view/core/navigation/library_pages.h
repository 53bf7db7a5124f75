#pragma once
// What the library page and the contents screen list, and the navigation stack between them:
// the roots, the folders and ".txt" texts of the current folder, the chapters of a book. Plain
// logic over the library store; the page navigation draws it and acts on clicks. Nothing is
// cached: every page is read from disk when it is built.

#include <optional>
#include <string>
#include <vector>

#include "library/library_store.h"

namespace zerrin {

// The entry that opens the contents of the folder on display.
inline constexpr std::u16string_view kContentsEntry = u"目录";

struct LibraryPlaces {
  std::u16string libraryRoot;          // the library folder, ending with "/"
  std::u16string desktopFolder;        // stands for "桌面"
  std::vector<std::u16string> drives;  // roots before "桌面": on this system "/" and the home folder
};

// One built library page.
struct LibraryPageContent {
  std::u16string heading;              // the current folder as the reader knows it
  std::vector<LibraryEntry> entries;   // in page order: roots, or "目录", sub-folders, texts
  bool roots = false;                  // the navigation stack is empty
  bool holdsChapters = false;          // the current folder holds chapter files
  bool emptyLibrary = false;           // the library root without any entry: the page says how to fill it
};

struct ContentsContent {
  std::u16string heading;
  std::u16string bookFolder;           // ending with "/"
  std::vector<LibraryEntry> entries;
};

class LibraryPages {
 public:
  explicit LibraryPages(LibraryPlaces places);

  const LibraryPath& path() const { return path_; }
  const LibraryPlaces& places() const { return places_; }
  // The current folder without a trailing separator; "" while the stack is empty.
  std::u16string CurrentFolder() const;

  // 首页: the roots. 藏书库: the library root.
  void GoHome() { path_.clear(); }
  void GoLibrary();
  // Pushes the stored name of `entry` (a root or a folder of the page).
  void Enter(const LibraryEntry& entry);

  // The page of the current folder (the roots when the stack is empty).
  LibraryPageContent BuildPage() const;

  // The contents of `bookFolder`, headed by `heading` ("目录" when empty).
  static ContentsContent BuildContents(std::u16string_view bookFolder, std::u16string_view heading);

  // The book folder whose contents a page entry opens ("目录" or an imported ".txt" entry).
  std::u16string BookFolderOf(const LibraryEntry& entry) const;

 private:
  LibraryPlaces places_;
  LibraryPath path_;
};

// The places of this system: "/" and the home folder as drives, the XDG desktop folder (the
// home folder when there is none).
LibraryPlaces SystemLibraryPlaces(std::u16string_view programFolder, std::u16string_view homeFolder,
                                  std::u16string_view desktopFolder);

}  // namespace zerrin
