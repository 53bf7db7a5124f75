/*
 * Moves the reader between the library page, a book's contents screen and the chapter page. It
 * builds both lists as drawn trees on the page controller and keeps the chapter file behind the
 * page in step. Clicks reach ClickLibraryEntry and ClickContentsEntry, which enter folders, import
 * texts or open chapters through OpenChapterPath. Every way off an edited chapter passes through
 * SaveChapter first and stops when the save fails. contents_ and selectedContents_ back the
 * previous and next buttons and are re-marked when a chapter opens or a new one is saved. A
 * first-time import runs on importer_, whose results come back as posted tasks guarded by alive_.
 */
#include "view/core/navigation/page_navigation.h"

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "library/library_names.h"
#include "library/library_tree.h"
#include "library/txt_import.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_edits.h"
#include "view/core/paint/page_renderer.h"

namespace zerrin {
namespace {

// What the page shows of an entry: folders in brackets, texts and chapters by their display name.
std::u16string RowText(const LibraryEntry& entry) {
  if (entry.isFolder) return u"〔" + entry.display + u"〕";
  return entry.display;
}

// The first line of a chapter: the text of its first block up to the carriage return.
std::u16string FirstLine(const Chapter& chapter) {
  std::u16string line;
  const chunk* block = chapter.root ? FindFirstBlock(chapter.root.get()) : nullptr;
  // Stops at the first carriage return or at the block's end; a surrogate pair is kept as its two
  // units.
  for (const charItem* c = block ? block->firstChar : nullptr; c && c->ch != u'\r'; c = c->next) {
    line.push_back(c->ch);
    if (c->low) line.push_back(c->low);
  }
  return line;
}

std::u16string SaveFailure(const std::u16string& path, const Error& error) {
  std::u16string text = u"章节未能保存：" + path;
  if (!error.message.empty()) text += u"\n" + error.message;
  return text + u"\n改动仍在页面上，请换个位置保存或腾出空间后再试。";
}

}  // namespace

PageNavigation::PageNavigation(PageController& page, LibraryPlaces places)
    : page_(page), pages_(std::move(places)) {}

PageNavigation::~PageNavigation() {
  // A running import worker is joined, so the thread never outlives the object.
  if (importer_.joinable()) importer_.join();
}

ListLook PageNavigation::LookOfLists() const {
  ListLook look;
  look.x = 0;
  // Both lists start at the top of the page tree and span the full page width.
  look.y = page_.TreeTop();
  look.width = page_.geometry().pageWidth;
  look.size = kListTextSize;
  return look;
}

// --- The library page

void PageNavigation::OnShowLibraryPage() {
  // The first update starts in the library.
  pages_.GoLibrary();
  BuildLibraryPage();
}

void PageNavigation::BuildLibraryPage() {
  const LibraryPageContent content = pages_.BuildPage();
  std::vector<ListRow> rows;
  // The heading row carries -1 where entry rows carry their position in pageEntries_, the index a
  // click later hands back.
  rows.push_back(ListRow{content.heading, -1, 0, kHeadingPicture});
  pageEntries_ = content.entries;
  pageHoldsChapters_ = content.holdsChapters;
  for (std::size_t i = 0; i < pageEntries_.size(); ++i)
    rows.push_back(ListRow{RowText(pageEntries_[i]), static_cast<int>(i)});
  if (content.emptyLibrary) {
    rows.push_back(ListRow{u"藏书库里还没有小说。"});
    rows.push_back(ListRow{u"把 TXT 小说放进藏书库文件夹："});
    rows.push_back(ListRow{std::u16string(WithoutTrailingSeparator(pages_.places().libraryRoot))});
    rows.push_back(ListRow{u"再回到这里点击它，就会导入并打开。"});
  }
  selectedLibraryEntry_ = -1;
  page_.libraryScreen().SetTree(BuildDrawnList(rows, LookOfLists(), page_.geometry()));
  page_.Display(ScreenId::LibraryPage);
}

void PageNavigation::ClickLibraryEntry(int index) {
  if (index < 0 || index >= static_cast<int>(pageEntries_.size())) return;
  // Copied, because entering a folder rebuilds the page and replaces pageEntries_.
  const LibraryEntry entry = pageEntries_[static_cast<std::size_t>(index)];
  selectedLibraryEntry_ = index;
  if (chunk* list = page_.libraryScreen().root()) SelectListEntry(*list, ListEntry(*list, index), kSelectedEntryPicture);
  // Position 0 is "目录" only when the page holds chapters. Its heading is the stack's last folder
  // without its number prefix, or empty at the roots.
  if (index == 0 && pageHoldsChapters_) {
    // "目录": the chapters of the folder on display, headed by the folder's name.
    const std::u16string heading = pages_.path().empty() ? u"" : SplitNumberPrefix(pages_.path().back()).display;
    ShowContents(pages_.CurrentFolder(), heading);
  } else if (!entry.isFolder && (ContainsNoCase(entry.name, u".txt") || IsEpubFileName(entry.name))) {
    OpenTxtEntry(entry);
  } else {
    // Anything else, root or folder, is pushed onto the stack and listed.
    pages_.Enter(entry);
    BuildLibraryPage();
  }
}

void PageNavigation::OpenTxtEntry(const LibraryEntry& entry) {
  const std::u16string libraryRoot = pages_.places().libraryRoot;
  const std::u16string filePath = JoinPath(FolderPath(pages_.CurrentFolder()), entry.name);
  // A text imported before opens at once, without a worker.
  if (std::optional<ImportedBook> book = FindImportedBook(libraryRoot, BookNameOfFile(entry.name))) {
    OpenImportedBook(*book, entry.display);
    return;
  }
  // Importing a long novel takes seconds: it runs on a worker while the page says how far it is.
  importing_ = true;
  const std::u16string name = BookNameOfFile(entry.name);
  page_.SetCaption(u"  正在导入《" + name + u"》…");
  // An earlier worker is joined before the thread object is replaced, because assigning to a
  // joinable std::thread terminates the program.
  if (importer_.joinable()) importer_.join();
  PageWindow& window = page_.window();
  std::weak_ptr<int> alive = alive_;
  // The worker gets copies of the paths and the name, and only the window by reference. It touches
  // the navigation only inside posted tasks, which run on the interface thread and first check
  // alive_.
  importer_ = std::thread([this, &window, alive, libraryRoot, filePath, name] {
    const TxtEntryOutcome outcome = zerrin::OpenTxtEntry(libraryRoot, filePath, {}, {}, [&](int files) {
      window.Post([this, alive, name, files] {
        // Progress stops showing once the import has finished or the navigation is gone.
        if (alive.expired() || !importing_) return;
        page_.SetCaption(u"  正在导入《" + name + u"》… 已写 " + Format(u"%d", files) + u" 章");
        page_.window().Repaint();
      });
    });
    // The outcome's book and problem are captured by value, since the outcome ends with the
    // worker.
    window.Post([this, alive, filePath, book = outcome.book, problem = outcome.import.problem] {
      if (!alive.expired()) FinishImport(filePath, book, problem);
    });
  });
}

void PageNavigation::FinishImport(const std::u16string& filePath, std::optional<ImportedBook> book,
                                  const std::u16string& problem) {
  importing_ = false;
  page_.SetCaption(kIdleCaption);
  // A failed import is reported with its path and the importer's problem, and the page stays as it
  // was.
  if (!book) {
    page_.window().Report(MakeError(ErrorCode::Unreadable, u"“" + filePath + u"”未能导入藏书库。" + problem));
    page_.window().Repaint();
    return;
  }
  // The reader may have gone elsewhere meanwhile; the book opens only where it was asked for.
  if (page_.shownScreen() != ScreenId::LibraryPage) {
    page_.window().Repaint();
    return;
  }
  const std::u16string heading = BookNameOfFile(filePath);
  // Rebuilt before opening, so going back from the book lists its new folder.
  BuildLibraryPage();  // the imported book's folder is listed now
  OpenImportedBook(*book, heading);
}

void PageNavigation::OpenImportedBook(const ImportedBook& book, const std::u16string& heading) {
  // A book marked isShortPiece opens its path as a chapter; any other opens as contents.
  if (book.isShortPiece) {
    OpenPicked(book.path);
    return;
  }
  ShowContents(book.path, heading);
}

void PageNavigation::ShowFolderPage(const std::u16string& folder) {
  // A failed save leaves the stack and the page untouched.
  if (!SaveChapter()) return;
  pages_.GoHome();
  // The stack then holds the folder as a single entry, without its trailing separator.
  if (!folder.empty()) pages_.Enter(LibraryEntry{std::u16string(WithoutTrailingSeparator(folder)), -1, {}, true});
  BuildLibraryPage();
}

void PageNavigation::ShowBook(const std::u16string& bookFolder) {
  if (!SaveChapter()) return;
  const std::u16string_view folder = WithoutTrailingSeparator(bookFolder);
  // Headed by the folder's last name with its number prefix split off.
  ShowContents(std::u16string(folder), SplitNumberPrefix(PathName(folder)).display);
}

// --- The contents screen

void PageNavigation::ShowContents(const std::u16string& bookFolder, const std::u16string& heading) {
  contents_ = LibraryPages::BuildContents(bookFolder, heading);
  // The mark falls on the entry whose chapter path equals the kept place's chapter; the last match
  // wins. With no kept place or no match it stays -1.
  selectedContents_ = -1;
  // The chapter last read in this book is marked.
  const std::u16string book(WithoutTrailingSeparator(contents_->bookFolder));
  if (const std::optional<ReadingPlace> place = readingPlaces_ ? readingPlaces_->Of(book) : std::nullopt) {
    for (std::size_t i = 0; i < contents_->entries.size(); ++i)
      if (ContentsChapterPath(contents_->bookFolder, contents_->entries[i]) == place->chapter)
        selectedContents_ = static_cast<int>(i);
  }
  RebuildContents();
  page_.Display(ScreenId::Contents);
}

void PageNavigation::RebuildContents() {
  if (!contents_) return;
  std::vector<ListRow> rows;
  rows.push_back(ListRow{contents_->heading, -1, 0, kHeadingPicture});
  for (std::size_t i = 0; i < contents_->entries.size(); ++i)
    rows.push_back(ListRow{contents_->entries[i].display, static_cast<int>(i)});
  // The scroll is read before the tree is replaced and applied again after, so a rebuild keeps the
  // reader's position in the list.
  const int scroll = page_.contentsScreen().scroll();
  page_.contentsScreen().SetTree(BuildDrawnList(rows, LookOfLists(), page_.geometry()));
  chunk* list = page_.contentsScreen().root();
  // The selection picture is set again because the rebuilt tree comes without it.
  if (selectedContents_ >= 0) SelectListEntry(*list, ListEntry(*list, selectedContents_), kSelectedEntryPicture);
  page_.contentsScreen().ScrollTo(scroll, page_.TreeTop(), page_.geometry());
}

void PageNavigation::ClickContentsEntry(int index) {
  if (!contents_ || index < 0 || index >= static_cast<int>(contents_->entries.size())) return;
  const std::u16string path = ContentsChapterPath(contents_->bookFolder, contents_->entries[static_cast<std::size_t>(index)]);
  // The mark moves only when the chapter opened; a failed open leaves the earlier mark.
  if (!OpenPicked(path)) return;
  selectedContents_ = index;
  if (chunk* list = page_.contentsScreen().root()) SelectListEntry(*list, ListEntry(*list, index), kSelectedEntryPicture);
}

// --- Chapters

bool PageNavigation::OpenPicked(const std::u16string& path) {
  const Status opened = OpenChapterPath(path);
  // Cancelled means a failed save that SaveChapter has already reported, so it is not reported
  // twice.
  if (!opened && opened.error().code != ErrorCode::Cancelled) page_.window().Report(opened.error());
  return opened.ok();
}

Status PageNavigation::OpenChapterPath(const std::u16string& path, PageController::IfNotAChapter ifNotAChapter) {
  page_.StopReading();
  if (!SaveChapter()) return MakeError(ErrorCode::Cancelled, u"");
  if (!FileExists(path)) {
    // A chapter not written yet: an empty page that is saved under this name.
    page_.StartNewChapter();
  } else if (Status opened = page_.OpenChapter(path, ifNotAChapter); !opened) {
    return opened;
  }
  // A missing file still becomes chapterPath_ with newChapter_ false, so the first save writes
  // exactly there.
  chapterPath_ = path;
  newChapter_ = false;
  titleUnderline_ = false;
  page_.Display(ScreenId::ChapterPage);
  if (!path.empty()) {
    // The book's contents follow the chapter however it was opened (the library tree too), so
    // that the previous and next buttons go on from this chapter.
    const std::u16string book = BookOf(path);
    // Only contents of the same book are re-marked; the last matching entry wins.
    if (contents_ && WithoutTrailingSeparator(contents_->bookFolder) == book) {
      for (std::size_t i = 0; i < contents_->entries.size(); ++i)
        if (ContentsChapterPath(contents_->bookFolder, contents_->entries[i]) == path) selectedContents_ = static_cast<int>(i);
      RebuildContents();
    }
    // The taskbar names the book and the chapter as the library tree does.
    page_.window().SetWindowText(std::u16string(kWindowTextPrefix) + std::u16string(PathName(book)) + u"------" +
                                 ChapterTitle(PathName(path)));
  }
  // Display came first, so RememberPlace finds the chapter page and records it.
  RememberPlace();
  return Ok();
}

// --- The reading place

std::u16string PageNavigation::BookOf(const std::u16string& path) const {
  if (contents_) {
    const std::u16string book(WithoutTrailingSeparator(contents_->bookFolder));
    // FolderPath ends with a separator, so a book "/a/b" does not claim "/a/bc/x".
    if (path.starts_with(FolderPath(book))) return book;
  }
  return std::u16string(WithoutTrailingSeparator(ParentPath(path)));
}

void PageNavigation::RememberPlace() {
  // A place is kept only with a place store, a chapter file and the chapter page on display. The
  // store's result is ignored.
  if (!readingPlaces_ || chapterPath_.empty() || page_.shownScreen() != ScreenId::ChapterPage) return;
  (void)readingPlaces_->Record(ReadingPlace{BookOf(chapterPath_), chapterPath_, page_.chapterScreen().scroll()});
}

bool PageNavigation::RestoreLastPlace() {
  const std::optional<ReadingPlace> place = readingPlaces_ ? readingPlaces_->Last() : std::nullopt;
  // Nothing is tried when the chapter file or the book folder is gone.
  if (!place || !FileExists(place->chapter) || !FolderExists(place->book)) return false;
  // The book's contents (marking the chapter) stand behind the chapter, as if it was picked there.
  ShowBook(place->book);
  if (!OpenChapterPath(place->chapter, PageController::IfNotAChapter::Refuse)) {
    // A chapter that cannot be read any more: the reader starts in the library, unasked.
    ShowLibraryRoot();
    return false;
  }
  {
    std::lock_guard lock(page_.treeLock());
    page_.chapterScreen().ScrollTo(place->scroll, page_.TreeTop(), page_.geometry());
  }
  // Recorded again, because the record made inside OpenChapterPath came before this scroll.
  RememberPlace();
  return true;
}

bool PageNavigation::SaveChapter() {
  Chapter& chapter = page_.chapter();
  // A chapter read from a damaged file is never written: leaving it loses nothing of the file.
  if (!chapter.root || !chapter.modified || chapter.damaged) return true;
  // The highlight of a piece being read must not be written with the chapter.
  page_.StopReading();
  std::u16string path = chapterPath_;
  if (path.empty() || newChapter_) {
    // A chapter new in its folder: named after its first line, numbered after the last entry
    // of the contents, in the book on display (else the current folder, else the library).
    std::u16string folder = contents_ ? contents_->bookFolder : pages_.CurrentFolder();
    if (folder.empty()) folder = pages_.places().libraryRoot;
    // -1 when there is no entry to number after.
    const int last = contents_ && !contents_->entries.empty() ? contents_->entries.back().number : -1;
    const ChapterSaveTarget target = ChapterSavePath(folder, NewChapterStoredName(last, FirstLine(chapter)));
    path = target.path;
    // Missing folders on the way are created first when the target asks for it.
    if (target.createFolders) CreateFolderPath(path);
  }
  const Result<SaveOutcome> saved = zerrin::SaveChapter(chapter, path, page_.geometry());
  if (!saved) {
    // The chapter stays marked modified, so the edit survives on the page and the caller stops.
    page_.window().Report(MakeError(saved.error().code, SaveFailure(path, saved.error())));
    return false;
  }
  chapter.modified = false;
  // A new chapter adopts its path only when the save wrote a file. The contents are then re-read
  // and re-marked if that path lies in the book folder.
  if (newChapter_ && *saved == SaveOutcome::Written) {
    chapterPath_ = path;
    newChapter_ = false;
    titleUnderline_ = false;
    if (contents_ && ContainsNoCase(path, contents_->bookFolder)) {
      contents_->entries = ContentsEntries(contents_->bookFolder);
      for (std::size_t i = 0; i < contents_->entries.size(); ++i)
        if (ContentsChapterPath(contents_->bookFolder, contents_->entries[i]) == path) selectedContents_ = static_cast<int>(i);
      RebuildContents();
    }
  }
  return true;
}

void PageNavigation::NewChapter() {
  if (page_.shownScreen() == ScreenId::LibraryPage) return;
  page_.StopReading();
  if (page_.chapter().root) ClearSelection(*page_.chapter().root);
  if (!SaveChapter()) return;
  page_.StartNewChapter();
  chapterPath_.clear();
  // With the path cleared and newChapter_ set, the next save names the file after the first line
  // and the contents.
  newChapter_ = true;
  titleUnderline_ = true;
}

void PageNavigation::PreviousChapter() {
  // Needs a marked entry after the first one. ClickContentsEntry saves, opens and moves the mark.
  if (page_.shownScreen() != ScreenId::ChapterPage || !contents_ || selectedContents_ <= 0) return;
  ClickContentsEntry(selectedContents_ - 1);
}

void PageNavigation::NextChapter() {
  if (page_.shownScreen() != ScreenId::ChapterPage || !contents_ || selectedContents_ < 0) return;
  if (selectedContents_ + 1 >= static_cast<int>(contents_->entries.size())) return;
  ClickContentsEntry(selectedContents_ + 1);
}

// --- The navigation buttons

void PageNavigation::ShowRoots() {
  if (!SaveChapter()) return;
  pages_.GoHome();
  BuildLibraryPage();
}

void PageNavigation::ShowLibraryRoot() {
  if (!SaveChapter()) return;
  pages_.GoLibrary();
  BuildLibraryPage();
}

void PageNavigation::SwitchScreens() {
  switch (page_.shownScreen()) {
    case ScreenId::ChapterPage:
      // Leaving the chapter page saves first. The contents screen is shown as it stands when there
      // is one; otherwise the library page is rebuilt.
      if (!SaveChapter()) return;
      if (contents_) {
        page_.Display(ScreenId::Contents);
      } else {
        BuildLibraryPage();
      }
      return;
    case ScreenId::Contents:
    case ScreenId::SearchResults:
      // In mode 1, contents reached from the roots lead back to the library root instead.
      if (navigationMode_ >= 1 && pages_.path().empty()) pages_.GoLibrary();
      BuildLibraryPage();
      return;
    case ScreenId::LibraryPage:
      page_.Display(ScreenId::ChapterPage);
      return;
  }
}

// --- Input and drawing

void PageNavigation::Compose(ReadingScreen& screen) const { screen.titleUnderline = titleUnderline_; }

bool PageNavigation::OnClick(Point at, MouseButton button) {
  if (button != MouseButton::Left) return false;
  const ScreenId shown = page_.shownScreen();
  if (shown == ScreenId::LibraryPage) {
    const chunk* list = page_.libraryScreen().root();
    const chunk* row = list ? ListEntryAt(*list, at) : nullptr;
    if (!row) return false;
    // While importing, a click on a row is taken but not acted on.
    if (!importing_) ClickLibraryEntry(row->index);
    return true;
  }
  if (shown == ScreenId::Contents) {
    const chunk* list = page_.contentsScreen().root();
    const chunk* row = list ? ListEntryAt(*list, at) : nullptr;
    if (!row) return false;
    ClickContentsEntry(row->index);
    return true;
  }
  return false;
}

void PageNavigation::OnMouseMove(std::optional<Point> at) {
  auto listOf = [this](ScreenId screen) -> chunk* {
    if (screen == ScreenId::LibraryPage) return page_.libraryScreen().root();
    if (screen == ScreenId::Contents) return page_.contentsScreen().root();
    return nullptr;
  };
  // The row is found again by its number: the list may have been built anew since.
  if (chunk* list = listOf(hoveredScreen_)) {
    // Only a row still showing the hover picture is cleared, so a selected or heading row keeps
    // its own.
    if (chunk* old = ListEntry(*list, hoveredIndex_); old && old->line == kHoverEntryPicture) old->line = 0;
  }
  hoveredIndex_ = -1;
  const ScreenId shown = page_.shownScreen();
  chunk* list = listOf(shown);
  // With no point the hover is only cleared.
  chunk* row = list && at ? ListEntryAt(*list, *at) : nullptr;
  if (!row) return;
  hoveredScreen_ = shown;
  hoveredIndex_ = row->index;
  // The hover picture goes only on a row that has no picture of its own.
  if (row->line == 0) row->line = kHoverEntryPicture;
}

}  // namespace zerrin
