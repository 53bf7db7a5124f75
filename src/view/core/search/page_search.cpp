/*
 * Runs the search bar's searches for the page, choosing by kind. A web search opens the address
 * through the desktop shell. An article search lists the matching files on the results screen at
 * once. The kinds that write result files go to a worker thread, which reads the library's
 * chapters, writes the result files and posts progress captions and a final FinishResultSearch
 * back to the window's thread. searching_ blocks a second search until that finish runs. Posted
 * tasks hold a weak copy of alive_, so they do nothing once the PageSearch is gone, and the
 * destructor sets cancel_ and joins the worker first.
 */
#include "view/core/search/page_search.h"

#include "library/library_names.h"
#include "platform/desktop_shell.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "search/library_search.h"
#include "search/result_files.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/page/page_controller.h"
#include "view/core/navigation/page_navigation.h"

namespace zerrin {
namespace {

}  // namespace

// Each UTF-8 byte is tested on its own, so a character of three UTF-8 bytes becomes three %XX
// groups, nine characters in all.
std::u16string PercentEncoded(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string out;
  for (unsigned char byte : WideToUtf8(text)) {
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      // The kept bytes are all ASCII, so widening each to char16_t leaves it unchanged.
      out.push_back(byte);
    } else {
      // High nibble first, then low: a space, byte 0x20, gives 0x20 >> 4 = 2 and 0x20 & 15 = 0, so
      // "%20".
      out += {u'%', static_cast<char16_t>(kHex[byte >> 4]), static_cast<char16_t>(kHex[byte & 15])};
    }
  }
  return out;
}

PageSearch::PageSearch(PageController& page, PageNavigation& navigation, PageSearchSetup setup)
    : page_(page), navigation_(navigation), setup_(std::move(setup)) {}

// The worker polls cancel_ through options.cancel, and the join waits for it to stop before the
// members it reaches through `this` are destroyed.
PageSearch::~PageSearch() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void PageSearch::Search(std::u16string_view text, int kind) {
  // Empty text does nothing, and so does any search while a worker search is still running.
  if (text.empty() || searching_) return;
  const std::u16string library = navigation_.pages().places().libraryRoot;
  switch (static_cast<SearchKind>(kind)) {
    case SearchKind::Web:
      // A web search needs no worker: the shell gets the address at once and a failure to open it
      // is reported. Without a shell nothing happens.
      if (setup_.shell) {
        if (Status opened = setup_.shell->OpenAddress(setup_.webAddress + PercentEncoded(text)); !opened)
          page_.window().Report(opened.error());
      }
      return;
    case SearchKind::Articles: {
      // An unset rule counts as false. An empty current folder also falls back to the library
      // root, taken without its trailing separator.
      const bool here = setup_.articlesInCurrentFolder && setup_.articlesInCurrentFolder();
      const std::u16string folder = here && !navigation_.pages().CurrentFolder().empty()
                                        ? navigation_.pages().CurrentFolder()
                                        : std::u16string(WithoutTrailingSeparator(library));
      // FindArticles runs on this thread, so the list is on screen before Search returns.
      ShowArticles(FindArticles(folder, text));
      return;
    }
    default:
      // Kind numbers below 0 or above 3 are dropped. The rest, apart from Web and Articles handled
      // above, are searched on the worker.
      if (kind < 0 || kind > 3) return;
      SearchInBackground(std::u16string(text), kind);
  }
}

void PageSearch::ShowArticles(std::vector<std::u16string> files) {
  // articles_ keeps the full paths so that OnClick can turn a row's index back into its file,
  // while the rows show only the file names.
  articles_ = std::move(files);
  std::vector<ListRow> rows;
  // The heading row carries index -1, which OnClick rejects. File row i carries i.
  rows.push_back(ListRow{kResultsHeading, -1, 0, kHeadingPicture});
  for (std::size_t i = 0; i < articles_.size(); ++i) rows.push_back(ListRow{std::u16string(PathName(articles_[i])), static_cast<int>(i)});
  ListLook look;
  look.y = page_.TreeTop();
  look.width = page_.geometry().pageWidth;
  look.size = kListTextSize;
  page_.resultsScreen().SetTree(BuildDrawnList(rows, look, page_.geometry()));
  page_.Display(ScreenId::SearchResults);
}

void PageSearch::SearchInBackground(std::u16string text, int kind) {
  // A worker that has finished but was never joined is joined here, because assigning to a
  // joinable std::thread terminates the program.
  if (worker_.joinable()) worker_.join();
  searching_ = true;
  cancel_ = false;
  page_.SetCaption(u"  正在搜索“" + text + u"”…");
  page_.window().Repaint();
  const std::u16string library = std::u16string(WithoutTrailingSeparator(navigation_.pages().places().libraryRoot));
  PageWindow& window = page_.window();
  // Posted tasks test this weak copy so they skip their work once this PageSearch has been
  // destroyed.
  std::weak_ptr<int> alive = alive_;
  const std::u16string cacheFolder = SearchCacheFolder(page_.programFolder());
  // The closure copies its data. Only `this` and the window are referenced, and `this` is used on
  // the worker only for cancel_, while everything else goes through tasks posted to the window's
  // thread.
  worker_ = std::thread([this, &window, alive, text, kind, library, cacheFolder] {
    const SearchQuery query(text, static_cast<SearchKind>(kind));
    SearchOptions options;
    options.cacheFolder = cacheFolder;
    options.cancel = &cancel_;
    options.progress = [&](int done, int total) {
      // Every tenth chapter is enough for the caption.
      if (done % 10 != 0 && done != total) return;
      window.Post([this, alive, text, done, total] {
        // searching_ is false once the finish has run, so a progress task arriving later leaves
        // the final caption alone.
        if (alive.expired() || !searching_) return;
        page_.SetCaption(u"  正在搜索“" + text + u"”… " + Format(u"%d/%d", done, total));
        page_.window().Repaint();
      });
    };
    const LibrarySearchOutcome outcome =
        SearchChapters(query, ListSearchChapters(library, kViewSearchChapterLimit), options);
    const std::vector<ResultFile> files = ComposeResultFiles(query, outcome.results, ResultHeader::View);
    std::u16string failure;
    // Result files are written only when there are some and the search was not cancelled. A write
    // error with an empty message gets a generic text.
    if (!files.empty() && !outcome.cancelled) {
      if (Result<std::u16string> written = WriteResultFiles(library, query, files); !written)
        failure = written.error().message.empty() ? u"搜索结果未能写入。" : written.error().message;
    }
    // A cancelled search counts as nothing found, so the finish shows the nothing-found caption
    // and opens no folder.
    const int found = outcome.cancelled ? 0 : static_cast<int>(files.size());
    const int unreadable = static_cast<int>(outcome.errors.size());
    window.Post([this, alive, text, found, failure, unreadable] {
      if (!alive.expired()) FinishResultSearch(text, found, failure, unreadable);
    });
  });
}

// The caption returns to idle when something was found or writing failed, and otherwise says
// nothing was found. Unreadable chapters are reported in addition to either outcome.
void PageSearch::FinishResultSearch(const std::u16string& text, int found, std::u16string failure, int unreadable) {
  searching_ = false;
  page_.SetCaption(found > 0 || !failure.empty() ? std::u16string(kIdleCaption) : u"  " + std::u16string(kNothingFound));
  if (unreadable > 0)
    page_.window().Report(UnreadableChaptersError(unreadable));
  if (!failure.empty()) {
    page_.window().Report(MakeError(ErrorCode::WriteFailed, u"“" + text + u"”的搜索结果未能写入：" + failure));
  } else if (found > 0) {
    // The results are chapter files of the library's results folder: its page lists them.
    navigation_.ShowFolderPage(JoinPath(navigation_.pages().places().libraryRoot, kSearchResultFolder));
  }
  page_.window().Repaint();
}

bool PageSearch::OnClick(Point at, MouseButton button) {
  // Only left clicks while the results screen is shown are handled here. Anything else returns
  // false and stays unhandled.
  if (button != MouseButton::Left || page_.shownScreen() != ScreenId::SearchResults) return false;
  const chunk* list = page_.resultsScreen().root();
  const chunk* row = list ? ListEntryAt(*list, at) : nullptr;
  // The heading's index of -1 and any index beyond articles_ fall out here.
  if (!row || row->index < 0 || row->index >= static_cast<int>(articles_.size())) return false;
  const Status opened = navigation_.OpenChapterPath(articles_[static_cast<std::size_t>(row->index)]);
  // A cancelled open is not reported. A click on a file row counts as handled even when opening
  // fails.
  if (!opened && opened.error().code != ErrorCode::Cancelled) page_.window().Report(opened.error());
  return true;
}

}  // namespace zerrin
