#pragma once
// The reader's way through the library on the page: the library page (roots, folders, ".txt"
// texts), the contents screen of a book, the chapter page, and the chapter file behind it. It
// answers clicks on the two lists, opens and saves chapters, imports a text clicked for the first
// time on a worker thread, and switches screens for the navigation buttons.
//
// No path loses an edit: whatever leaves or replaces an edited chapter saves it first, and when
// that save fails the chapter stays on the page, marked modified, and the user is told.
// Interface thread only, apart from the import worker, which hands everything back through the
// window's Post.

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/chunk.h"
#include "view/core/navigation/library_pages.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_module.h"
#include "library/reading_places.h"

namespace zerrin {

struct ListLook;

// Pictures behind list rows: a heading, the selected entry, the entry under the mouse.
inline constexpr int kHeadingPicture = 32;
inline constexpr int kSelectedEntryPicture = 30;
inline constexpr int kHoverEntryPicture = 34;
// Character size of the library page and the contents.
inline constexpr int kListTextSize = 26;

class PageNavigation final : public PageModule {
 public:
  PageNavigation(PageController& page, LibraryPlaces places);
  // Waits for a running import.
  ~PageNavigation() override;
  PageNavigation(const PageNavigation&) = delete;
  PageNavigation& operator=(const PageNavigation&) = delete;

  std::string_view Name() const override { return "navigation"; }
  bool OnClick(Point at, MouseButton button) override;
  void OnMouseMove(std::optional<Point> at) override;
  void OnShowLibraryPage() override;
  // The title underline of a new chapter not saved yet.
  void Compose(ReadingScreen& screen) const override;

  // --- The navigation buttons
  void ShowRoots();        // 首页
  void ShowLibraryRoot();  // 藏书库
  void SwitchScreens();    // 导航
  void PreviousChapter();
  void NextChapter();
  void NewChapter();       // 新建
  // Saves the chapter on display when it was edited. True when nothing was left unsaved; a
  // failed save has been reported and the chapter stays marked modified.
  bool SaveChapter();
  // The navigation-bar mode (0 at start): from 1 on, 导航 from the contents of a book opened
  // from the roots goes to the library root rather than the roots.
  void ToggleNavigationMode() { navigationMode_ = navigationMode_ ? 0 : 1; }

  // --- What the page shows
  // The library page of `folder` (the roots when empty), as if the reader had gone there.
  void ShowFolderPage(const std::u16string& folder);
  // The contents screen of the book in `bookFolder`, headed by the folder's display name.
  void ShowBook(const std::u16string& bookFolder);
  // Opens the chapter file at `path` on the chapter page (a missing file gives an empty
  // chapter that is saved there). The chapter on display is saved first: when that fails (the
  // failure has been reported) the result is Cancelled and nothing changes. A file that cannot
  // be read is returned as its error, for the caller to show.
  Status OpenChapterPath(const std::u16string& path,
                         PageController::IfNotAChapter ifNotAChapter = PageController::IfNotAChapter::ShowEmptyPage);
  // --- The reading place
  // Keeps the reader's place in `places` from now on: at every chapter opened and when
  // RememberPlace is called (at close). Without it no place is kept.
  void KeepReadingPlaces(std::unique_ptr<ReadingPlaces> places) { readingPlaces_ = std::move(places); }
  // The chapter on the page and its scroll become its book's place.
  void RememberPlace();
  // Reopens the place kept last: its book's contents, then the chapter scrolled as it was. False
  // (and the page as it was) when no place is kept or its chapter cannot be opened.
  bool RestoreLastPlace();

  const LibraryPages& pages() const { return pages_; }
  const std::u16string& chapterPath() const { return chapterPath_; }
  const std::optional<ContentsContent>& contents() const { return contents_; }
  // The position of the selected contents entry; -1 for none.
  int selectedContentsEntry() const { return selectedContents_; }
  // Whether the title underline is on (a new chapter not saved yet).
  bool titleUnderline() const { return titleUnderline_; }
  // While a text is imported the library page takes no other click.
  bool importing() const { return importing_; }

 private:
  void BuildLibraryPage();
  void ShowContents(const std::u16string& bookFolder, const std::u16string& heading);
  void RebuildContents();
  void ClickLibraryEntry(int index);
  void ClickContentsEntry(int index);
  void OpenTxtEntry(const LibraryEntry& entry);
  // `problem`: why a book that could not be read wrote nothing (a damaged or protected EPUB).
  void FinishImport(const std::u16string& filePath, std::optional<ImportedBook> book, const std::u16string& problem = {});
  void OpenImportedBook(const ImportedBook& book, const std::u16string& heading);
  // Opens a chapter the reader picked on a list, showing what went wrong.
  bool OpenPicked(const std::u16string& path);
  ListLook LookOfLists() const;
  // The book folder of the chapter at `path`: the contents' book when it holds it, else the
  // chapter's folder.
  std::u16string BookOf(const std::u16string& path) const;

  PageController& page_;
  LibraryPages pages_;
  std::vector<LibraryEntry> pageEntries_;       // the library page on display, by row index
  bool pageHoldsChapters_ = false;              // its first entry is "目录"
  int selectedLibraryEntry_ = -1;
  std::optional<ContentsContent> contents_;
  int selectedContents_ = -1;
  std::u16string chapterPath_;                  // the file of the chapter on display; "" for a new one
  bool newChapter_ = false;                     // started by 新建 and not saved yet
  bool titleUnderline_ = false;
  int navigationMode_ = 0;
  ScreenId hoveredScreen_ = ScreenId::LibraryPage;  // the list row under the mouse, by number
  int hoveredIndex_ = -1;

  std::unique_ptr<ReadingPlaces> readingPlaces_;

  bool importing_ = false;
  std::thread importer_;
  // Tasks the import worker posts check this token: they do nothing once the navigation is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zerrin
