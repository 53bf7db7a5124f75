#pragma once
// The search bar's search of the library: the four kinds that write result files (words,
// acrostic lines, sentences, paragraphs) over the library folder, the list of articles holding
// the text (the results screen "搜索结果列表", whose rows open their chapters), and a web search
// in the browser. The library is read on a worker while the page's caption counts the chapters;
// the results reach the page through the window's Post.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "view/core/page/page_module.h"
#include "view/core/page/page_subsystems.h"

namespace zerrin {

class DesktopShell;
class PageController;
class PageNavigation;

inline constexpr char16_t kResultsHeading[] = u"搜索结果列表";
// The kinds that write result files read at most this many chapter files.
inline constexpr int kViewSearchChapterLimit = 1001;

struct PageSearchSetup {
  // Each member states its default ({} too), so an initializer names only the members that differ.
  DesktopShell* shell = nullptr;  // opens the web search; null: the web kind does nothing
  // The web search: the search text, percent-encoded as UTF-8, is appended.
  std::u16string webAddress = u"https://www.baidu.com/s?wd=";
  // Whether the articles are looked for below the library page's current folder rather than
  // below the library (the opening-remarks setting, read at each search). Empty: the library.
  std::function<bool()> articlesInCurrentFolder{};
};

class PageSearch final : public PageModule, public LibrarySearch {
 public:
  PageSearch(PageController& page, PageNavigation& navigation, PageSearchSetup setup);
  // Stops a running search and waits for it.
  ~PageSearch() override;
  PageSearch(const PageSearch&) = delete;
  PageSearch& operator=(const PageSearch&) = delete;

  std::string_view Name() const override { return "search"; }
  // Rows of the results screen open their chapters.
  bool OnClick(Point at, MouseButton button) override;

  // LibrarySearch. A search while another runs starts nothing.
  void Search(std::u16string_view text, int kind) override;

  bool searching() const { return searching_; }
  // Replaces the setup's rule for where articles are looked for.
  void SetArticlesInCurrentFolder(std::function<bool()> rule) { setup_.articlesInCurrentFolder = std::move(rule); }
  // The chapter files the results screen lists, in its order.
  const std::vector<std::u16string>& articles() const { return articles_; }

 private:
  void SearchInBackground(std::u16string text, int kind);
  void ShowArticles(std::vector<std::u16string> files);
  void FinishResultSearch(const std::u16string& text, int found, std::u16string failure, int unreadable);

  PageController& page_;
  PageNavigation& navigation_;
  PageSearchSetup setup_;
  std::vector<std::u16string> articles_;
  bool searching_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The text as UTF-8 with every byte outside A-Z, a-z, 0-9 and "-._~" written as %XX.
std::u16string PercentEncoded(std::u16string_view text);

}  // namespace zerrin
