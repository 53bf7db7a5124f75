#pragma once
// The reader on the page: the bars, the library navigation and the page's own commands and
// keys, installed as modules of the page controller. PageReader is the glue: it carries out what
// the buttons and commands ask for, through the controller, the bars, the navigation and the
// subsystems built elsewhere (page_subsystems.h).

#include <memory>

#include "view/core/bars/bars_module.h"
#include "view/core/navigation/library_pages.h"
#include "view/core/bars/page_dispatch.h"
#include "view/core/page/page_module.h"
#include "view/core/navigation/page_navigation.h"
#include "view/core/search/page_search.h"
#include "view/core/page/page_subsystems.h"

namespace zerrin {

class PageController;

class PageReader final : public PageModule, public PageActions, public BarsListener {
 public:
  // `page` must outlive the reader; null subsystems do nothing.
  PageReader(PageController& page, PageSubsystems subsystems);
  void Attach(BarsModule& bars, PageNavigation& navigation);
  // The library tree arrives after the page is built; null goes back to doing nothing.
  void SetTreeLink(LibraryTreeLink* tree) { subsystems_.tree = tree ? tree : &noTree_; }

  std::string_view Name() const override { return "reader"; }
  bool OnCommand(int id) override;

  // PageActions
  void ShowRoots() override;
  void ShowLibraryRoot() override;
  void NewChapter() override;
  void InsertCommentary() override;
  void ToggleAnnotationPanel() override;
  void SaveChapter() override;
  void SwitchScreens() override;
  void WriteHtml() override;
  void ToggleSearchBar() override;
  void SearchLibrary() override;
  void ToggleReadingBar() override;
  void StartOrStopReading() override;
  void ToggleVoiceList() override;
  void OpenSettingsWindow() override;
  void PreviousChapter() override;
  void NextChapter() override;
  void RandomBackground() override;
  void ToggleWindowWidth() override;

  // BarsListener: sets the current annotation style and applies it to the chapter.
  void Annotate(int style) override;
  // The current annotation style (0 at start; written to the settings at shut-down).
  int annotationStyle() const { return annotationStyle_; }

 private:
  PageController& page_;
  HtmlExport noHtml_;
  ReadingAloud noReading_;
  LibrarySearch noSearch_;
  PageEditing noEditing_;
  LibraryTreeLink noTree_;
  PageLayers noLayers_;
  PageSubsystems subsystems_;
  BarsModule* bars_ = nullptr;
  PageNavigation* navigation_ = nullptr;
  int annotationStyle_ = 0;
};

// The modules of the reader, owned by the controller.
struct Reader {
  BarsModule* bars = nullptr;
  PageNavigation* navigation = nullptr;
  PageReader* reader = nullptr;
  PageSearch* search = nullptr;  // null when another library search was given
};

// Adds the reader's modules to `page`: the bars first (they lie over everything), then the
// navigation (clicks on the lists), the search bar's search (unless `subsystems` brings a
// library search of its own), then the reader (commands and keys).
Reader InstallReader(PageController& page, LibraryPlaces places, PageSubsystems subsystems = {},
                     PageSearchSetup searchSetup = {});

}  // namespace zerrin
