/*
 * Maps a button's picture number to one PageActions call through a single switch. A matched number
 * runs exactly one action and returns true; any other number returns false and calls nothing.
 */
#include "view/core/bars/page_dispatch.h"

#include "view/core/bars/button_bars.h"

namespace zerrin {

bool DispatchButton(int p, PageActions& a) {
  switch (p) {
    case button::kHome: a.ShowRoots(); return true;
    case button::kLibrary: a.ShowLibraryRoot(); return true;
    case button::kNew: a.NewChapter(); return true;
    case button::kComment: a.InsertCommentary(); return true;
    case button::kAnnotate: a.ToggleAnnotationPanel(); return true;
    case button::kSave: a.SaveChapter(); return true;
    // The top bar's navigate button (282) and the right edge's contents button (43) share this
    // case, so both switch screens.
    case button::kNavigate:
    case button::kContents: a.SwitchScreens(); return true;
    case button::kHtml: a.WriteHtml(); return true;
    case button::kSearch: a.ToggleSearchBar(); return true;
    case button::kSearchGo: a.SearchLibrary(); return true;
    case button::kReadingBar: a.ToggleReadingBar(); return true;
    case button::kReadAloud: a.StartOrStopReading(); return true;
    case button::kVoices: a.ToggleVoiceList(); return true;
    case button::kTools: a.OpenSettingsWindow(); return true;
    case button::kPrevious: a.PreviousChapter(); return true;
    case button::kNext: a.NextChapter(); return true;
    case button::kRandomBackground: a.RandomBackground(); return true;
    case button::kWidth: a.ToggleWindowWidth(); return true;
    // Numbers no case claims, such as the kind bar's entry picture (33), end here and report
    // false.
    default: return false;
  }
}

}  // namespace zerrin
