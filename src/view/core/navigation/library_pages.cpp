#include "view/core/navigation/library_pages.h"

#include "library/library_names.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {
namespace {

LibraryEntry RootEntry(std::u16string name) {
  LibraryEntry entry;
  entry.display = name;
  entry.name = std::move(name);
  entry.isFolder = true;
  return entry;
}

}  // namespace

LibraryPages::LibraryPages(LibraryPlaces places) : places_(std::move(places)) {}

std::u16string LibraryPages::CurrentFolder() const {
  return JoinLibraryPath(path_, places_.libraryRoot, places_.desktopFolder);
}

void LibraryPages::GoLibrary() {
  path_.clear();
  path_.emplace_back(kLibraryFolder);
}

void LibraryPages::Enter(const LibraryEntry& entry) {
  // The name on disk: for the usual "%04d_" names it is the stored name the number-prefix rule
  // rebuilds, and unlike that rebuilt name it also finds a folder such as "1_上卷".
  path_.push_back(entry.name);
}

LibraryPageContent LibraryPages::BuildPage() const {
  LibraryPageContent page;
  if (path_.empty()) {
    page.roots = true;
    page.heading = u"首页";
    for (const std::u16string& drive : places_.drives) page.entries.push_back(RootEntry(drive));
    page.entries.push_back(RootEntry(std::u16string(kDesktopRoot)));
    page.entries.push_back(RootEntry(std::u16string(kLibraryFolder)));
    return page;
  }
  const std::u16string folder = CurrentFolder();
  page.heading = path_.size() == 1 ? path_.front() : path_.back();
  std::vector<LibraryEntry> listed = LibraryPageEntries(folder);
  // A folder of chapter files (a book entered as a folder, or one whose only sub-folder holds
  // search results) offers its contents first.
  page.holdsChapters = !ListChapterFiles(folder).empty();
  if (page.holdsChapters) {
    LibraryEntry contents = RootEntry(std::u16string(kContentsEntry));
    contents.isFolder = false;
    page.entries.push_back(std::move(contents));
  }
  for (LibraryEntry& entry : listed) page.entries.push_back(std::move(entry));
  page.emptyLibrary = page.entries.empty() && path_.size() == 1 && path_.front() == kLibraryFolder;
  return page;
}

ContentsContent LibraryPages::BuildContents(std::u16string_view bookFolder, std::u16string_view heading) {
  ContentsContent contents;
  contents.heading = heading.empty() ? std::u16string(kContentsEntry) : std::u16string(heading);
  contents.bookFolder = FolderPath(bookFolder);
  contents.entries = ContentsEntries(bookFolder);
  return contents;
}

std::u16string LibraryPages::BookFolderOf(const LibraryEntry& entry) const {
  return ContentsFolderFor(places_.libraryRoot, entry.name, CurrentFolder());
}

LibraryPlaces SystemLibraryPlaces(std::u16string_view programFolder, std::u16string_view homeFolder,
                                  std::u16string_view desktopFolder) {
  LibraryPlaces places;
  places.libraryRoot = LibraryRoot(programFolder);
  places.drives.push_back(u"/");
  const std::u16string home = std::u16string(WithoutTrailingSeparator(homeFolder));
  if (!home.empty() && home != u"/") places.drives.push_back(home);
  places.desktopFolder = desktopFolder.empty() || !FolderExists(desktopFolder) ? home : std::u16string(desktopFolder);
  return places;
}

}  // namespace zerrin
