#pragma once
// The names and texts of publishing: the endpoint made from what the user typed, category and
// post names made from library names, slugs, and the texts shown in the window title.

#include <cstdint>
#include <string>
#include <string_view>

namespace zerrin {

class PinyinLookup;

// The endpoint for a site address as the user typed it. Blanks around it are dropped. An
// address without a scheme gets "https://"; one written with "http://" or "https://" keeps it
// (in any case). "/xmlrpc.php" is appended unless the address holds "xmlrpc.php" already.
std::string NormaliseSiteAddress(std::u16string_view site);

// A library name without its number prefix: everything up to and including the first "_" is
// dropped when that "_" is not the first character ("0001_唐诗" -> "唐诗", "_x" stays).
std::u16string DropNumberPrefix(std::u16string_view name);

// The post title of a chapter file name: the text after its first "_" (all of it when there is
// none), without the trailing characters ".", "x", "m" and "l" ("0003_第三回.xml" -> "第三回").
std::u16string PostTitle(std::u16string_view fileName);

// The slug of a category: the pinyin of its Han characters with printable ASCII kept as it is;
// any other character adds nothing. When that is empty, the name itself (UTF-8).
std::string CategorySlug(PinyinLookup& pinyin, std::u16string_view name);

// The category of chapters directly below the tree root.
inline constexpr std::u16string_view kTopCategory = u"默认顶层";

// Window titles and messages of a run.
inline constexpr std::u16string_view kCreateCategoryFailedMessage = u"未能创建分类，请检查用户名、密码 或服务器忙  稍后再试";
inline constexpr std::u16string_view kReadOnlyMessage = u"此文章仅供阅读。请自己导入TXT小说，然后再发布";
std::u16string PostingTitle(int success, int failed, std::u16string_view title);
std::u16string PostedTitle(std::u16string_view title);
std::u16string PostRetryTitle(int attempt, std::u16string_view title);
std::u16string PostFailedTitle(std::u16string_view title);
std::u16string CreatingCategoryTitle(std::u16string_view name);
std::u16string CategoryCreatedTitle();
std::u16string CategoryRetryTitle(int attempt, std::u16string_view name);
std::u16string CategoryFailedTitle();
// "共用时 %d时  %d 分 %d秒   success: %d   failed: %d"; hours wrap at a day.
std::u16string ElapsedTitle(std::int64_t elapsedSeconds, int success, int failed);

}  // namespace zerrin
