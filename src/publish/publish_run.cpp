/*
 * Carries out one publishing run. It checks that the item lies under the tree root and connects
 * once per session. It then walks either a folder tree or a chapter and the chapters after it.
 * Each folder on the way becomes a blog category, made through wp.newCategory and remembered in
 * the session's categoryIds so later runs reuse its id. Each chapter is read, decoded, converted
 * and posted. Every call goes through CallWithRetries, and the shared StopSignal ends the walk
 * after a fatal failure, a read-only chapter or an outside request.
 */
#include "publish/publish_run.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/conversions.h"
#include "document/xml_cursor.h"
#include "library/library_store.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "publish/publish_texts.h"

namespace zerrin {

void StopSignal::Set() {
  {
    // Storing under the mutex means a waiter in WaitFor either sees the flag in its predicate or
    // is already asleep when notify_all comes, so the wake-up cannot fall between the two.
    std::lock_guard lock(mutex_);
    set_.store(true);
  }
  cv_.notify_all();
}

void StopSignal::Clear() { set_.store(false); }

bool StopSignal::WaitFor(std::chrono::milliseconds pause) {
  std::unique_lock lock(mutex_);
  return cv_.wait_for(lock, pause, [this] { return set_.load(); });
}

// With the defaults (10 retries, 500, 4000 and 5000 ms) the pauses are 500, 1000, 2000 and then
// 1500, the rest of the 5000 ms budget; total then equals allPauses and the loop ends after 4
// retries.
std::vector<std::chrono::milliseconds> RetryPauses(const RetryPolicy& policy) {
  std::vector<std::chrono::milliseconds> pauses;
  std::chrono::milliseconds pause = policy.firstPause, total{0};
  for (int retry = 1; retry <= policy.retries && total < policy.allPauses; ++retry) {
    pauses.push_back(std::min({pause, policy.maxPause, policy.allPauses - total}));
    total += pauses.back();
    // Doubling stops once the pause reaches maxPause; the min above clamps any overshoot, so 3000
    // doubled to 6000 is used as 4000.
    if (pause < policy.maxPause) pause *= 2;
  }
  return pauses;
}

bool RetryCanMend(const XmlRpcFailure& failure) {
  switch (failure.kind) {
    case XmlRpcFailure::Kind::Transport:
      return true;
    case XmlRpcFailure::Kind::HttpStatus:
      // A gateway that could not reach the blog, or a blog that says it is busy.
      return failure.httpStatus == 502 || failure.httpStatus == 503 || failure.httpStatus == 504;
    default:
      // The same call gets the same refusal, fault or malformed answer again.
      return false;
  }
}

namespace {

// The category id of a wp.newCategory answer: an int, or a string that starts with a number.
std::optional<int> CategoryIdOf(const XmlRpcValue& answer) {
  int id = 0;
  if (answer.is<std::int32_t>()) {
    id = answer.as<std::int32_t>();
  } else if (answer.is<std::string>()) {
    const std::string& s = answer.as<std::string>();
    if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
    // from_chars stops at the first non-digit, so "12abc" gives 12. A number out of int range
    // leaves id at 0, which the check below refuses, as it refuses any non-positive int.
    std::from_chars(s.data(), s.data() + s.size(), id);
  } else {
    return std::nullopt;
  }
  if (id <= 0) return std::nullopt;
  return id;
}

struct ArticleBody {
  std::u16string body;
  int status = kPublishOk;
};

// The article body of a chapter's XML. The chapters this program writes carry no
// "PublishStatus"; they are the user's own and may be published. Only a chapter that says "0"
// (or something that is not a number) is for reading only.
ArticleBody ArticleOf(const std::u16string& xml) {
  CXmlCursor cursor;
  cursor.SetDocument(xml);
  // The search runs on a copy, so `cursor` stays as SetDocument left it when no attribute is
  // added.
  CXmlCursor probe = cursor;
  if (probe.FindElement(u"Page") && probe.GetAttribute(u"PublishStatus").empty()) {
    probe.SetAttribute(u"PublishStatus", 1);
    cursor = CXmlCursor();
    cursor.SetDocument(probe.GetDocument());
  }
  PublishedChapter converted = ConvertForPublishing(std::move(cursor));
  return {std::move(converted.body), converted.status};
}

}  // namespace

PublishRun::PublishRun(PublishSession& session, PinyinLookup& pinyin, PublishEvents& events, StopSignal& stop,
                       RetryPolicy retry)
    : session_(session), pinyin_(pinyin), events_(events), stop_(stop), retry_(retry) {}

PublishCounts PublishRun::Run(std::u16string_view treeRoot, std::u16string_view item, bool isFolder) {
  const auto start = std::chrono::steady_clock::now();
  counts_ = {};
  root_ = std::u16string(WithoutTrailingSeparator(treeRoot));
  const std::u16string path(WithoutTrailingSeparator(item));
  // An item outside the tree root is refused before any connection is made, with nothing counted.
  if (path != root_ && !path.starts_with(FolderPath(root_))) {
    events_.Message(u"只能发布藏书目录里的文章和目录：" + path);
    return counts_;
  }
  if (!Connect()) return counts_;

  if (isFolder) PublishFolder(path);
  else PublishChapterAndFollowing(ParentPath(path), PathName(path));

  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  events_.Title(ElapsedTitle(elapsed.count(), counts_.success, counts_.failed));
  return counts_;
}

bool PublishRun::Connect() {
  // The client lives in the session and is reused by later runs; the runner's SetLogin drops it
  // when the site changes.
  if (!session_.client) {
    const std::string endpoint = NormaliseSiteAddress(session_.login.site);
    std::u16string error;
    std::unique_ptr<XmlRpcCaller> client = session_.connect(endpoint, session_.login, error);
    if (!client || !error.empty()) {
      siteRefused_ = true;
      events_.Message(error.empty() ? u"无法连接博客：" + Utf8ToWide(endpoint) : error);
      return false;
    }
    session_.client = std::move(client);
  }
  user_ = WideToUtf8(session_.login.user);
  password_ = WideToUtf8(session_.login.password);
  return true;
}

void PublishRun::PublishChapterAndFollowing(std::u16string_view folder, std::u16string_view chapter) {
  const std::optional<Category> category = CategoryOf(folder);
  if (!category) return;
  const std::vector<std::u16string> files = ListFolder(folder, u".xml").files;
  auto at = std::find(files.begin(), files.end(), chapter);
  if (at == files.end()) {
    // Not on disk (yet): it is still the chapter asked for; reading it reports it missing.
    PostChapter(folder, chapter, *category);
    return;
  }
  // Posts the chapter and every file after it in the listing's order. Unlike in PublishFolder, a
  // failed post does not end this loop; only the stop signal does.
  for (; at != files.end(); ++at) {
    PostChapter(folder, *at, *category);
    if (stop_.IsSet()) return;
  }
}

void PublishRun::PublishFolder(std::u16string_view folder) {
  // Depth first: subfolders are published before the folder's own chapters, and a stop set inside
  // any of them ends every level above.
  const FolderListing listing = ListFolder(folder, u".xml");
  for (const std::u16string& sub : listing.folders) {
    PublishFolder(JoinPath(folder, sub));
    if (stop_.IsSet()) return;
  }
  std::optional<Category> category;
  for (const std::u16string& file : listing.files) {
    // The category is made on the first chapter, so a folder holding no chapter files gets no
    // category on the blog.
    if (!category) {
      category = CategoryOf(folder);
      if (!category) {
        stop_.Set();
        return;
      }
    }
    if (!PostChapter(folder, file, *category)) {
      stop_.Set();
      return;
    }
    if (stop_.IsSet()) return;
  }
}

std::optional<PublishRun::Category> PublishRun::CategoryOf(std::u16string_view folder) {
  bool fatal = false;
  const std::u16string_view parent = WithoutTrailingSeparator(folder);
  // Chapters directly in the root go to the fixed top category, stored under the key "" so
  // NameIsShared sees it too.
  if (parent == root_) {
    std::u16string why;
    const std::optional<int> id = CreateCategory(kTopCategory, 0, fatal, why);
    if (!id) return std::nullopt;
    session_.categoryIds[u""] = {*id, std::u16string(kTopCategory)};
    return Category{*id, std::u16string(kTopCategory)};
  }
  // The folders from the first level below the root down to the chapter's folder.
  std::vector<std::u16string> levels;
  // With root /lib and folder /lib/0001_书/0002_第一卷, levels become 0001_书 and 0002_第一卷; the +1
  // skips the separator after the root.
  for (std::u16string_view rest = parent.substr(root_.size() + 1); !rest.empty();) {
    const std::size_t slash = rest.find(u'/');
    levels.emplace_back(rest.substr(0, slash));
    rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
  }
  int parentId = 0;
  std::u16string key;
  for (const std::u16string& level : levels) {
    // Keys grow level by level ("0001_书", then "0001_书/0002_第一卷"), so a level made in an earlier
    // run is reused and its id becomes the next level's parent.
    key = JoinPath(key, level);
    if (const auto known = session_.categoryIds.find(key); known != session_.categoryIds.end()) {
      parentId = known->second.id;
      continue;
    }
    if (stop_.IsSet()) return std::nullopt;
    std::u16string why;
    const std::optional<int> id = CreateCategory(level, parentId, fatal, why);
    if (!id) {
      // A fatal failure was already shown by CallWithRetries; other failures are reported here,
      // with the last failure's text when there is one.
      if (!fatal) events_.Message(why.empty() ? std::u16string(kCreateCategoryFailedMessage)
                                              : std::u16string(kCreateCategoryFailedMessage) + u"\n" + why);
      return std::nullopt;
    }
    session_.categoryIds[key] = {*id, DropNumberPrefix(level)};
    parentId = *id;
  }
  if (stop_.IsSet()) return std::nullopt;
  return Category{parentId, DropNumberPrefix(levels.back())};
}

std::optional<int> PublishRun::CreateCategory(std::u16string_view folderName, int parentId, bool& fatal,
                                              std::u16string& why) {
  const std::u16string name = DropNumberPrefix(folderName);
  XmlRpcStruct fields{{"name", WideToUtf8(name)}, {"slug", CategorySlug(pinyin_, name)}};
  // A first-level category gets no parent_id, so it sits at the blog's top level.
  if (parentId != 0) fields.emplace_back("parent_id", parentId);
  const XmlRpcArray params{std::string(), user_, password_, std::move(fields)};

  events_.Title(CreatingCategoryTitle(name));
  const CallResult r = CallWithRetries("wp.newCategory", params, [&](int attempt) {
    events_.Title(CategoryRetryTitle(attempt, name));
  });
  fatal = r.end == CallEnd::Fatal;
  why = r.why;
  if (r.end == CallEnd::Done) {
    if (const std::optional<int> id = CategoryIdOf(r.value)) {
      events_.Title(CategoryCreatedTitle());
      return id;
    }
  }
  if (r.end != CallEnd::Stopped) events_.Title(CategoryFailedTitle());
  return std::nullopt;
}

// Counts distinct ids among the categories made so far this session. Two books each with a 第一卷,
// ids 5 and 9, make the name shared. One id kept under two keys does not count.
bool PublishRun::NameIsShared(const std::u16string& name) const {
  std::set<int> ids;
  for (const auto& [key, known] : session_.categoryIds)
    if (known.name == name) ids.insert(known.id);
  return ids.size() > 1;
}

bool PublishRun::PostChapter(std::u16string_view folder, std::u16string_view fileName, const Category& category) {
  const std::u16string title = PostTitle(fileName);
  const std::optional<std::string> bytes = ReadFileBytes(JoinPath(folder, fileName));
  if (!bytes) {
    events_.Message(kCannotOpenChapter);
    ++counts_.failed;
    events_.Title(PostFailedTitle(title));
    return false;
  }
  const ChapterText text = DecodeChapterText(*bytes);
  if (!text.intact) {
    // Posting what could be read would publish a chapter cut short.
    events_.Message(kDamagedChapter);
    ++counts_.failed;
    events_.Title(PostFailedTitle(title));
    return false;
  }
  const ArticleBody article = ArticleOf(text.xml);
  // Not counted as failed; setting the stop ends the run after this chapter.
  if (article.status == kPublishReadOnly) {
    // A chapter given for reading only is not posted at all, not even empty.
    events_.Message(std::u16string(kReadOnlyMessage));
    stop_.Set();
    return false;
  }

  XmlRpcArray params;
  std::string method;
  if (NameIsShared(category.name)) {
    // A blog finds a category given by name by its name alone; two folders of that name (the
    // 第一卷 of two books) need the category's id.
    method = "wp.newPost";
    XmlRpcStruct content{{"post_type", "post"},
                         {"post_status", "publish"},
                         {"post_title", WideToUtf8(title)},
                         {"post_content", WideToUtf8(article.body)},
                         {"terms", XmlRpcStruct{{"category", XmlRpcArray{category.id}}}}};
    params = {std::int32_t{0}, user_, password_, std::move(content)};
  } else {
    method = "metaWeblog.newPost";
    XmlRpcStruct post{{"title", WideToUtf8(title)},
                      {"description", WideToUtf8(article.body)},
                      {"categories", XmlRpcArray{WideToUtf8(category.name)}}};
    // metaWeblog.newPost names the category, so names must be unique; the final true asks the blog
    // to publish at once.
    params = {"True", user_, password_, std::move(post), true};
  }

  events_.Title(PostingTitle(counts_.success, counts_.failed, title));
  const CallResult r = CallWithRetries(method, params, [&](int attempt) {
    events_.Title(PostRetryTitle(attempt, title));
  });
  // A post that went through is counted even when a stop came meanwhile; returning false then ends
  // the folder loop.
  if (r.end == CallEnd::Done) {
    ++counts_.success;
    if (stop_.IsSet()) return false;
    events_.Title(PostedTitle(title));
    return true;
  }
  if (r.end == CallEnd::Stopped) return false;
  if (!toldWhyPostsFail_ && !r.why.empty()) {
    // Once a run: the chapters after it mostly fail the same way.
    toldWhyPostsFail_ = true;
    events_.Message(u"发布文章失败：" + r.why);
  }
  ++counts_.failed;
  events_.Title(PostFailedTitle(title));
  return false;
}

PublishRun::CallResult PublishRun::CallWithRetries(const std::string& method, const XmlRpcArray& params,
                                                   const std::function<void(int)>& beforeRetry) {
  CallResult result;
  // Attempt 1 is the first call and one more call follows each pause, so the defaults allow 5
  // calls in all.
  const std::vector<std::chrono::milliseconds> pauses = RetryPauses(retry_);
  for (int attempt = 1;; ++attempt) {
    XmlRpcOutcome outcome = session_.client->Call(method, params);
    if (outcome.ok) {
      result.end = CallEnd::Done;
      result.value = std::move(outcome.value);
      return result;
    }
    // A final failure ends the whole run and marks the site refused, so the next start asks for
    // the login again.
    if (!RetryCanMend(outcome.failure)) {
      // Calling again cannot help; the user needs the server's own words.
      events_.Message(outcome.failure.text.empty()
                          ? Format(u"服务器拒绝了请求（错误 %d）", outcome.failure.faultCode)
                          : outcome.failure.text);
      stop_.Set();
      siteRefused_ = true;
      result.end = CallEnd::Fatal;
      return result;
    }
    if (stop_.IsSet()) {
      result.end = CallEnd::Stopped;
      return result;
    }
    if (attempt > static_cast<int>(pauses.size())) {
      result.end = CallEnd::GaveUp;
      result.why = std::move(outcome.failure.text);
      return result;
    }
    if (stop_.WaitFor(pauses[static_cast<std::size_t>(attempt) - 1])) {
      result.end = CallEnd::Stopped;
      return result;
    }
    // Passes the number of the coming call (2 for the first retry) to the progress title.
    beforeRetry(attempt + 1);
  }
}

}  // namespace zerrin
