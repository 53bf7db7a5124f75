#include "library/heading_scanner.h"

#include <algorithm>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr char16_t kBreak = u'\n';
constexpr TextPos kLookBehind = 80;    // units before a position that its heading line may use
constexpr TextPos kLookAhead = 80;     // units after it
constexpr std::size_t kMaxTitle = 45;  // longest heading title before cleaning
constexpr TextPos kTitleWindowEdge = 81;
constexpr std::size_t kFollowWindow = 40;  // "another heading right after this one" window

// Trimmed from the start of the part before the position and the end of the part after it.
constexpr std::u16string_view kEdgeTrim = u"\u002D\u005F\uFF0D\u2014\u002E\u0020\u3000\u0009";
// Sentence punctuation that the part of a heading line before the position may not hold.
constexpr std::u16string_view kHeadStops =
    u"\uFF0C\u002C\u3002\u003A\uFF1A\u002E\u003F\uFF1F\uFF01\u3001\u0022\u00A1";
// Trimmed from both ends of the joined title.
constexpr std::u16string_view kTitleTrim =
    u"\u000C\u002A\u003A\uFF1F\u003F\u003C\u003E\u007C\u002F\u000D\u000A\u002D\u005F\u3000\u0020";
// Removed anywhere in the title.
constexpr std::u16string_view kTitleDrop = u"\u003F\u002A\u003C\u003E\u007C\u005C\u002F";
// A title made only of these (and code units up to U+0020) is no heading.
constexpr std::u16string_view kBlankish = u"\u002C\u3002\u2014\uE771";
// Without markers, a title holding any of these reads as a sentence, not a heading.
constexpr std::u16string_view kSentenceMarks =
    u"\uFF0C\u2026\u3002\u003A\uFF1A\uFF1B\uFE54\u003B\u002E\u002C\u003F\uFF1F\uFF01\u3001\u0022\u00A1";

// None of the sets above holds a character from U+3003 to U+E770 (the ideographs among them),
// which most of a Chinese text is made of.
bool In(std::u16string_view set, char16_t c) {
  if (c > 0x3002 && c < 0xE771) return false;
  return set.find(c) != std::u16string_view::npos;
}

bool HasAnyOf(std::u16string_view s, std::u16string_view set) {
  return std::any_of(s.begin(), s.end(), [set](char16_t c) { return In(set, c); });
}

TextPos ToPos(std::size_t p) { return p == std::u16string_view::npos ? kNoPos : static_cast<TextPos>(p); }

}  // namespace

HeadingScanner::HeadingScanner(std::u16string_view text)
    : text_(text), lastBreak_(ToPos(text.rfind(kBreak))) {}

TextPos HeadingScanner::Find(std::u16string_view needle, TextPos from) const {
  if (from < 0 || from > size()) return kNoPos;
  return ToPos(text_.find(needle, static_cast<std::size_t>(from)));
}

TextPos HeadingScanner::FindCandidate(std::u16string_view needle, TextPos from) const {
  if (from < 0 || from >= lastBreak_) return kNoPos;
  // Occurrences must start before the last line break; they may run past it.
  const std::size_t limit = std::min(text_.size(), static_cast<std::size_t>(lastBreak_) + needle.size());
  return ToPos(FindText(text_.substr(0, limit), needle, static_cast<std::size_t>(from)));
}

TextPos HeadingScanner::LineStartOf(TextPos pos) const {
  if (pos < 0 || text_.empty()) return 0;
  pos = std::min(pos, size() - 1);
  const TextPos lastBreak = ToPos(text_.rfind(kBreak, static_cast<std::size_t>(pos)));
  return lastBreak == kNoPos ? 0 : lastBreak + 1;
}

TextPos HeadingScanner::NextLineStart(TextPos pos) const {
  if (lastBreak_ == kNoPos) return size();
  if (pos < 0) pos = 0;
  if (pos > lastBreak_) return 0;
  return ToPos(text_.find(kBreak, static_cast<std::size_t>(pos))) + 1;
}

TextPos HeadingScanner::FollowingLineStart(TextPos pos) const {
  const TextPos next = NextLineStart(pos);
  return next <= pos ? size() : next;
}

std::u16string HeadingScanner::HeadingTitleAt(TextPos pos) const {
  if (pos < 0 || pos >= size()) return {};
  const TextPos beforeStart = std::max<TextPos>(0, pos - kLookBehind);
  const std::u16string_view before = text_.substr(beforeStart, pos - beforeStart + 1);
  const std::u16string_view after = text_.substr(pos + 1, kLookAhead);

  const TextPos beforeBreak = ToPos(before.rfind(kBreak));
  std::u16string_view head = beforeBreak == kNoPos ? before : before.substr(beforeBreak + 1);
  while (!head.empty() && In(kEdgeTrim, head.front())) head.remove_prefix(1);

  const TextPos afterBreak = ToPos(after.find(kBreak));
  // The line ends at its break, and a carriage return before the break ends it as the break
  // does: a line is judged the same with CR LF or LF alone, and a line of one unit ("1", "●")
  // is that unit, never the unit and the lines after it.
  TextPos lineEnd = afterBreak;
  if (lineEnd > 0 && after[static_cast<std::size_t>(lineEnd) - 1] == u'\r') --lineEnd;
  std::u16string_view tail = afterBreak == kNoPos ? after : after.substr(0, lineEnd);
  while (!tail.empty() && In(kEdgeTrim, tail.back())) tail.remove_suffix(1);

  if (head.size() + tail.size() > kMaxTitle) return {};
  if (head.empty() && tail.empty()) return {};
  if (HasAnyOf(head, kHeadStops)) return {};

  // The line must be closed by a break soon after `pos`.
  if (afterBreak == kNoPos) return {};
  if (pos >= kTitleWindowEdge && beforeBreak == kNoPos) return {};

  std::u16string_view joinedHead = head, joinedTail = tail;
  // Trim the ends of head + tail as one string, without joining them first.
  while (!joinedHead.empty() && In(kTitleTrim, joinedHead.front())) joinedHead.remove_prefix(1);
  if (joinedHead.empty())
    while (!joinedTail.empty() && In(kTitleTrim, joinedTail.front())) joinedTail.remove_prefix(1);
  while (!joinedTail.empty() && In(kTitleTrim, joinedTail.back())) joinedTail.remove_suffix(1);
  if (joinedTail.empty())
    while (!joinedHead.empty() && In(kTitleTrim, joinedHead.back())) joinedHead.remove_suffix(1);

  std::u16string title;
  title.reserve(joinedHead.size() + joinedTail.size());
  for (std::u16string_view part : {joinedHead, joinedTail})
    for (char16_t c : part)
      if (!In(kTitleDrop, c)) title.push_back(c);
  return title;
}

bool HeadingScanner::IsHeadingAt(TextPos pos, std::u16string_view a, std::u16string_view b, bool strict) const {
  if (pos < 0) return false;
  const std::u16string title = HeadingTitleAt(pos);
  if (title.empty()) return false;
  if (!a.empty() && title.find(a) == std::u16string::npos) return false;
  if (!b.empty() && title.find(b) == std::u16string::npos) return false;
  const bool blank = std::all_of(title.begin(), title.end(), [](char16_t c) { return c <= 0x20 || In(kBlankish, c); });
  if (blank) return false;
  if (!strict && a.empty() && b.empty() && HasAnyOf(title, kSentenceMarks)) return false;
  return true;
}

TextPos HeadingScanner::NextOccurrence(TextPos from, std::u16string_view a) const {
  if (a.empty()) return from > size() ? kNoPos : ToPos(text_.find(kBreak, static_cast<std::size_t>(from)));
  return FindCandidate(a, from);
}

bool HeadingScanner::FollowedBy(TextPos occ, std::u16string_view b) const {
  if (b.empty()) return occ + 1 <= size();
  auto it = std::find_if(lastOf_.begin(), lastOf_.end(), [b](const auto& e) { return e.first == b; });
  if (it == lastOf_.end()) {
    lastOf_.emplace_back(std::u16string(b), ToPos(text_.rfind(b)));
    it = std::prev(lastOf_.end());
  }
  return it->second != kNoPos && it->second >= occ + 1;
}

TextPos HeadingScanner::HeadingOccurrence(TextPos occ, std::u16string_view a, std::u16string_view b) const {
  for (; occ != kNoPos; occ = NextOccurrence(occ + 1, a)) {
    // A heading line needs a line break after the position; past the last one there is none.
    if (!MayBeHeadingAt(occ)) return kNoPos;
    if (!FollowedBy(occ, b)) return kNoPos;
    if (IsHeadingAt(occ, a, b, false)) return occ;
  }
  return kNoPos;
}

TextPos HeadingScanner::FindNextHeading(TextPos from, std::u16string_view a, std::u16string_view b) const {
  // Each round moves `from` past a heading line, so the loop ends; it replaces the recursion
  // "the heading after this one", which a long run of heading lines would make arbitrarily deep.
  for (;;) {
    if (from < 0) return kNoPos;
    const TextPos occ = HeadingOccurrence(NextOccurrence(from, a), a, b);
    if (occ == kNoPos) return kNoPos;
    const TextPos start = LineStartOf(occ);
    const TextPos nextLine = NextLineStart(start);
    if (nextLine <= start) return start;
    // Whether any heading starts within 40 units of the next line. Searching that window as a text
    // of its own finds a heading exactly when the full search from it would find one, so only the
    // occurrence test is needed here, not the whole search.
    const HeadingScanner window(text_.substr(static_cast<std::size_t>(nextLine), kFollowWindow));
    if (window.HeadingOccurrence(window.NextOccurrence(0, a), a, b) == kNoPos) return start;
    from = nextLine;
  }
}

TextPos HeadingScanner::FirstHeadingStart(std::u16string_view a, std::u16string_view b) const {
  const TextPos occ = HeadingOccurrence(a.empty() ? 0 : Find(a, 0), a, b);
  return occ == kNoPos ? kNoPos : LineStartOf(occ);
}

HeadingScanner::FirstHeading HeadingScanner::FindFirstHeading(std::u16string_view a, std::u16string_view b) const {
  FirstHeading first;
  const TextPos occ = HeadingOccurrence(a.empty() ? 0 : Find(a, 0), a, b);
  if (occ == kNoPos) return first;
  first.start = LineStartOf(occ);
  if (a.empty()) {
    first.next += occ == 0 ? 300 : 200;
    return first;
  }
  TextPos previous = first.start;
  first.next = FindNextHeading(FollowingLineStart(first.start), a, b);
  while (first.next > 100 && first.next - previous < 200) {
    previous = first.next;
    first.next = FindNextHeading(FollowingLineStart(first.next), a, b);
  }
  return first;
}

}  // namespace zerrin
