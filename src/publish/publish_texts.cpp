/*
 * Builds the texts of a run: the blog's XML-RPC address, category and post names, slugs and
 * progress titles.
 */
#include "publish/publish_texts.h"

#include "library/library_tree.h"
#include "pinyin/pinyin_lookup.h"
#include "platform/wide_string.h"

namespace zerrin {

std::string NormaliseSiteAddress(std::u16string_view site) {
  const auto first = site.find_first_not_of(u" \t\r\n");
  if (first == std::u16string_view::npos) return {};
  site = site.substr(first, site.find_last_not_of(u" \t\r\n") - first + 1);
  std::u16string address(site);
  const std::u16string lowered = AsciiLower(address);
  if (lowered.starts_with(u"http://")) {
    address = u"http://" + address.substr(7);
  } else if (lowered.starts_with(u"https://")) {
    address = u"https://" + address.substr(8);
  } else {
    // A bare host: blogs are reached over TLS today; who wants plain HTTP writes it.
    address = u"https://" + address;
  }
  if (address.find(u"xmlrpc.php") == std::u16string::npos) {
    while (address.ends_with(u'/')) address.pop_back();
    address += u"/xmlrpc.php";
  }
  return WideToUtf8(address);
}

std::u16string DropNumberPrefix(std::u16string_view name) {
  const std::size_t bar = name.find(u'_');
  // "0002_第一卷" gives "第一卷"; a name with no '_' or starting with '_' stays whole.
  if (bar == std::u16string_view::npos || bar == 0) return std::u16string(name);
  return std::u16string(name.substr(bar + 1));
}

std::u16string PostTitle(std::u16string_view fileName) {
  const std::size_t bar = fileName.find(u'_');
  // Unlike DropNumberPrefix, a leading '_' is dropped here.
  return ChapterTitle(bar == std::u16string_view::npos ? fileName : fileName.substr(bar + 1));
}

std::string CategorySlug(PinyinLookup& pinyin, std::u16string_view name) {
  // The lookup would give any other character its low byte, which may be a control character;
  // control characters themselves have no place in an address either.
  std::u16string kept;
  for (const char16_t c : name)
    if ((c >= 0x20 && c < 0x7F) || (c >= 0x4E00 && c <= 0x9FA5)) kept += c;
  std::string slug = pinyin.ToPinyin(kept);
  return slug.empty() ? WideToUtf8(name) : slug;
}

std::u16string PostingTitle(int success, int failed, std::u16string_view title) {
  return Format(u"success: %d   failed: %d  正在发布文章%s", success, failed, title);
}
std::u16string PostedTitle(std::u16string_view title) { return u"成功发布文章： " + std::u16string(title); }
std::u16string PostRetryTitle(int attempt, std::u16string_view title) {
  return Format(u"正在尝试 第 %d 次发布%s", attempt, title);
}
std::u16string PostFailedTitle(std::u16string_view title) { return u"发布文章失败： " + std::u16string(title); }
std::u16string CreatingCategoryTitle(std::u16string_view name) { return Format(u"正在创建分类：%s", name); }
std::u16string CategoryCreatedTitle() { return u"创建分类成功： "; }
std::u16string CategoryRetryTitle(int attempt, std::u16string_view name) {
  return Format(u"正在尝试第%d次创建类别：%s", attempt, name);
}
std::u16string CategoryFailedTitle() { return u"创建分类失败： "; }

std::u16string ElapsedTitle(std::int64_t t, int success, int failed) {
  // Hours within a day: t = 90061 gives 1 h, 1 min and 1 s, the whole day left out.
  const std::int64_t hours = t / 3600 - (t / 86400) * 24;
  const std::int64_t minutes = t / 60 - (t / 3600) * 60;
  const std::int64_t seconds = t - (t / 60) * 60;
  return Format(u"共用时 %d时  %d 分 %d秒   success: %d   failed: %d", hours, minutes, seconds, success, failed);
}

}  // namespace zerrin
