#pragma once
// The heading helpers of the chapter splitter: questions about lines and heading lines of one
// decoded text. Positions are indices of UTF-16 code units; kNoPos (-1) means "none". A line
// break is the code unit 10; a carriage return before it belongs to the line end, so a heading is
// judged the same with CRLF or LF line ends (positions and lengths still count the CR: the
// importer turns CRLF into LF before splitting, see txt_import.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zerrin {

using TextPos = std::ptrdiff_t;
inline constexpr TextPos kNoPos = -1;

// Every question looks at a bounded stretch of text around a position or walks forward from
// one, so a whole split over the scanner runs in time linear in the text length.
// Not thread-safe (it caches search results); the text must outlive the scanner.
class HeadingScanner {
 public:
  explicit HeadingScanner(std::u16string_view text);
  HeadingScanner(const HeadingScanner&) = delete;
  HeadingScanner& operator=(const HeadingScanner&) = delete;

  std::u16string_view text() const { return text_; }
  TextPos size() const { return static_cast<TextPos>(text_.size()); }
  // A heading line is closed by a line break after its position, so no position at or after the
  // last line break (or any position, in a text without one) can be a heading.
  bool MayBeHeadingAt(TextPos pos) const { return pos >= 0 && pos < lastBreak_; }
  TextPos LastLineBreak() const { return lastBreak_; }
  // Find, limited to occurrences for which MayBeHeadingAt holds: the search stops at the last
  // line break instead of running on to the end of the text.
  TextPos FindCandidate(std::u16string_view needle, TextPos from) const;

  // First occurrence of `needle` at or after `from`; an empty needle is found at `from` itself
  // while `from` is within the text (its end included).
  TextPos Find(std::u16string_view needle, TextPos from) const;

  // One past the last line break at or before `pos`; 0 when there is none.
  TextPos LineStartOf(TextPos pos) const;
  // One past the first line break at or after `pos`. When none follows but the text has a line
  // break elsewhere the result is 0, and the text length when it has none at all.
  TextPos NextLineStart(TextPos pos) const;
  // NextLineStart without its step back: the text length when no line break follows `pos`.
  // Loops that walk from line to line use this one, so they cannot return to the start.
  TextPos FollowingLineStart(TextPos pos) const;

  // The heading line around `pos`, cleaned, or "" when that line cannot be a heading: it must
  // be closed by a line break within 80 units after `pos`, be at most 45 units long once
  // trimmed, and hold no sentence punctuation before `pos`.
  std::u16string HeadingTitleAt(TextPos pos) const;

  // True when the line around `pos` is a heading whose title contains `a` and `b` (each when not
  // empty). Without markers and not `strict`, a title with punctuation is no heading.
  bool IsHeadingAt(TextPos pos, std::u16string_view a, std::u16string_view b, bool strict) const;

  // The line start of the next heading found from `from`: occurrences of `a` (line breaks when
  // `a` is empty) followed somewhere by `b`. A heading that another heading follows within 40
  // units of its next line is passed over for the one after it.
  TextPos FindNextHeading(TextPos from, std::u16string_view a, std::u16string_view b) const;

  // The line start of the first heading, and `next`: with a marker, the first later heading that
  // follows at least 200 units after the previous one (so a table of contents at the start is
  // walked over); without one, 300 when the heading was found at position 0, else 200.
  struct FirstHeading {
    TextPos start = kNoPos;
    TextPos next = 0;
  };
  FirstHeading FindFirstHeading(std::u16string_view a, std::u16string_view b) const;

  // Only the line start of the first heading; the same as FindFirstHeading(a, b).start.
  TextPos FirstHeadingStart(std::u16string_view a, std::u16string_view b) const;

 private:
  // From `occ` (an occurrence found by the caller), the first occurrence of `a` (or line break)
  // that is a heading with `b` after it, or kNoPos.
  TextPos HeadingOccurrence(TextPos occ, std::u16string_view a, std::u16string_view b) const;
  TextPos NextOccurrence(TextPos from, std::u16string_view a) const;
  bool FollowedBy(TextPos occ, std::u16string_view b) const;

  std::u16string_view text_;
  TextPos lastBreak_ = kNoPos;
  // Last position of each marker B seen so far: "is there a B after this occurrence" is then a
  // comparison instead of a search that could run to the end of the text for every occurrence.
  mutable std::vector<std::pair<std::u16string, TextPos>> lastOf_;
};

}  // namespace zerrin
