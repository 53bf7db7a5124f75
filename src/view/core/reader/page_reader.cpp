/*
 * PageReader carries out the page's buttons and menu commands by forwarding them to
 * PageNavigation, BarsModule, the page controller, and the subsystems in PageSubsystems. Any
 * subsystem left null is replaced by a member that does nothing, so calls through `subsystems_`
 * need no null checks. `bars_` and `navigation_` are set only by Attach, which must come before
 * any button that uses them. InstallReader creates the navigation, the search (when none is
 * supplied), the reader and the bars, wires them together, and gives the page ownership of all of
 * them.
 */
#include "view/core/reader/page_reader.h"

#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_edits.h"
#include "search/word_count.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {

// These fallbacks are members, so they live exactly as long as the reader.
PageReader::PageReader(PageController& page, PageSubsystems subsystems) : page_(page), subsystems_(subsystems) {
  if (!subsystems_.html) subsystems_.html = &noHtml_;
  if (!subsystems_.reading) subsystems_.reading = &noReading_;
  if (!subsystems_.search) subsystems_.search = &noSearch_;
  if (!subsystems_.editing) subsystems_.editing = &noEditing_;
  if (!subsystems_.tree) subsystems_.tree = &noTree_;
  if (!subsystems_.layers) subsystems_.layers = &noLayers_;
}

// Attach is separate from the constructor because BarsModule itself needs the reader at
// construction.
void PageReader::Attach(BarsModule& bars, PageNavigation& navigation) {
  bars_ = &bars;
  navigation_ = &navigation;
}

// --- Buttons

void PageReader::ShowRoots() { navigation_->ShowRoots(); }
void PageReader::ShowLibraryRoot() { navigation_->ShowLibraryRoot(); }
void PageReader::NewChapter() { navigation_->NewChapter(); }
void PageReader::SaveChapter() {
  // Saving works only on the chapter page with a loaded chapter, and the note shows only when the
  // save succeeds.
  if (page_.shownScreen() != ScreenId::ChapterPage || !page_.chapter().root) return;
  if (navigation_->SaveChapter()) page_.ShowNote(u"已保存");
}
void PageReader::SwitchScreens() { navigation_->SwitchScreens(); }
void PageReader::PreviousChapter() { navigation_->PreviousChapter(); }
void PageReader::NextChapter() { navigation_->NextChapter(); }

void PageReader::InsertCommentary() {
  if (page_.shownScreen() != ScreenId::ChapterPage || !page_.chapter().root) return;
  // The undo step is recorded first; if recording fails, the commentary is not inserted.
  if (!subsystems_.editing->RecordUndoStep()) return;
  zerrin::InsertCommentary(page_.chapter(), page_.geometry());
}

void PageReader::ToggleAnnotationPanel() { bars_->ToggleAnnotationPanel(); }
void PageReader::ToggleSearchBar() { bars_->ToggleSearchBar(); }
void PageReader::ToggleReadingBar() {
  bars_->ToggleReadingBar();
  // The bar shows only while the pointer is near the left edge: say where it is.
  if (bars_->readingBarShown()) page_.ShowNote(u"朗读栏已打开：把鼠标移到窗口左边，点 ▶ 开始朗读");
}

void PageReader::SearchLibrary() {
  const std::u16string text = bars_->searchText();
  // An empty search box starts no search.
  if (!text.empty()) subsystems_.search->Search(text, bars_->searchKind());
}

void PageReader::WriteHtml() { subsystems_.html->WriteAndOpen(); }
void PageReader::StartOrStopReading() { subsystems_.reading->StartOrStop(); }
void PageReader::ToggleVoiceList() { subsystems_.reading->ToggleVoiceList(); }
void PageReader::OpenSettingsWindow() { page_.window().OpenSettingsWindow(); }
void PageReader::RandomBackground() { page_.RandomBackground(); }
void PageReader::ToggleWindowWidth() { page_.ToggleWindowWidth(); }

void PageReader::Annotate(int style) {
  annotationStyle_ = style;
  // The style is remembered even when the undo step fails. With no chapter root, no undo step is
  // taken, but the annotation is still applied.
  if (page_.chapter().root && !subsystems_.editing->RecordUndoStep()) return;
  ApplyAnnotation(page_.chapter(), style);
}

// --- Keys and commands

bool PageReader::OnCommand(int id) {
  using namespace command;
  // Both bounds are exclusive, so only base + 1 to base + 999 reach DispatchButton, with the base
  // subtracted: base + 12 dispatches button 12.
  if (id > kButtonCommandBase && id < kButtonCommandBase + 1000) return DispatchButton(id - kButtonCommandBase, *this);
  // Layer commands are checked before the inert list and the switch, so a layer id always goes to
  // the layers subsystem.
  for (int layer : kLayerCommands) {
    if (id == layer) {
      subsystems_.layers->Command(id);
      return true;
    }
  }
  // Inert commands are reported as handled without doing anything.
  for (int inert : kInertCommands)
    if (id == inert) return true;
  Chapter& chapter = page_.chapter();
  switch (id) {
    case kCopy: case kCopyToo: subsystems_.editing->Copy(); return true;
    case kCut: case kCutToo: subsystems_.editing->Cut(); return true;
    case kPaste: case kPasteToo: subsystems_.editing->Paste(); return true;
    case kWordCount: {
      // The tree on screen, normally the chapter.
      const chunk* shown = page_.shownScreen() == ScreenId::ChapterPage ? page_.chapter().root.get()
                           : page_.shownScreen() == ScreenId::LibraryPage ? page_.libraryScreen().root()
                           : page_.shownScreen() == ScreenId::Contents    ? page_.contentsScreen().root()
                                                                          : page_.resultsScreen().root();
      // A screen without a tree reports an empty count.
      page_.window().ShowWordCount(shown ? CountWords(*shown) : WordCount{});
      return true;
    }
    case kWriteHtml: subsystems_.html->WriteAndOpen(); return true;
    case kSettingsWindow: page_.window().OpenSettingsWindow(); return true;
    case kNextChapterInTree: subsystems_.tree->SelectNextChapter(); return true;
    case kNavigationMode: navigation_->ToggleNavigationMode(); return true;
    case kSelectAll: return SelectTree(chapter.currentBlock);
    case kOfficialScript:
      // An undo step is taken only when there is a current block. If it fails, the command is
      // reported as unhandled.
      if (chapter.currentBlock && !subsystems_.editing->RecordUndoStep()) return false;
      if (!SetParagraphFace(chapter, u"隶书")) return false;
      // The chapter is laid out again because a new face changes character widths and line breaks.
      PlaceTree(*chapter.root, page_.geometry());
      return true;
    // An unknown id returns false so the caller can handle it elsewhere.
    default: return false;
  }
}

Reader InstallReader(PageController& page, LibraryPlaces places, PageSubsystems subsystems,
                     PageSearchSetup searchSetup) {
  if (subsystems.reading) page.SetReading(subsystems.reading);
  auto navigation = std::make_unique<PageNavigation>(page, std::move(places));
  std::unique_ptr<PageSearch> search;
  // The reader builds its own PageSearch only when none is supplied. Otherwise the returned search
  // pointer stays null.
  if (!subsystems.search) {
    search = std::make_unique<PageSearch>(page, *navigation, std::move(searchSetup));
    subsystems.search = search.get();
  }
  auto reader = std::make_unique<PageReader>(page, subsystems);
  // The reader is passed twice; each parameter takes it as a different interface.
  auto bars = std::make_unique<BarsModule>(page, *reader, *reader);
  reader->Attach(*bars, *navigation);
  // The raw pointers are taken before ownership moves to the page, and they stay valid for as long
  // as the page keeps its modules.
  Reader parts{bars.get(), navigation.get(), reader.get(), search.get()};
  // The modules are added in this order: bars, navigation, search, then reader.
  page.AddModule(std::move(bars));
  page.AddModule(std::move(navigation));
  if (search) page.AddModule(std::move(search));
  page.AddModule(std::move(reader));
  return parts;
}

}  // namespace zerrin
