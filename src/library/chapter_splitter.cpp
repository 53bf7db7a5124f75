#include "library/chapter_splitter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "library/heading_scanner.h"
#include "library/heading_style.h"
#include "library/library_names.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr char16_t kBreak = u'\n';
// Room left in a chapter file name for the number prefix and the longest part suffix.
constexpr std::size_t kTitleBytes = kMaxNameBytes - 32;
// A Roman numeral heading has a space within this many units after it.
constexpr TextPos kRomanSpaceReach = 15;
constexpr TextPos kRomanMinFirstChunk = 200;
constexpr TextPos kRomanSkip = 6;

std::u16string_view Slice(std::u16string_view text, TextPos begin, TextPos end) {
  return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool EndsSentence(char16_t c) {
  switch (c) {
    case u'。': case u'！': case u'？': case u'…': case u'.': case u'!': case u'?':
      return true;
    default:
      return false;
  }
}

// Closing quotes and brackets stay with the sentence they close.
bool ClosesSentence(char16_t c) {
  switch (c) {
    case u'”': case u'’': case u'」': case u'』': case u'）': case u'"': case u'\'': case u')':
      return true;
    default:
      return false;
  }
}

// Where a piece (or part) starting at `start` ends and where the next one starts.
struct Cut {
  std::size_t end;
  std::size_t next;
};

// Cuts a line with no break in [from, limit) after its first sentence end there (with the closing
// marks that follow it), else at `from`, never inside a surrogate pair. Nothing is left out.
Cut CutInLine(std::u16string_view text, std::size_t from, std::size_t limit) {
  for (std::size_t i = from; i < limit; ++i) {
    if (!EndsSentence(text[i])) continue;
    std::size_t end = i + 1;
    while (end < limit && (EndsSentence(text[end]) || ClosesSentence(text[end]))) ++end;
    return {end, end};
  }
  std::size_t end = from;
  if (end < text.size() && text[end] >= 0xDC00 && text[end] <= 0xDFFF && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF)
    --end;
  return {end, end};
}

// The piece starting at `start` ends at the first line break `size` or more units on, which
// belongs to neither piece. When the line running there goes on for more than another `size`
// units (a text without line breaks, or one enormous line), the piece is cut in that line instead,
// after a sentence end `size` or more units on, else at `size` units: no piece is longer than
// 2 * size units. Nothing when the rest of the text is the last piece.
std::optional<Cut> NextCut(std::u16string_view text, std::size_t start, std::size_t size) {
  const std::size_t from = start + size;
  if (from >= text.size()) return std::nullopt;
  const std::size_t limit = std::min(text.size(), from + size);
  // Only up to the limit: in a text without breaks a search to the end for every piece would
  // make cutting it quadratic.
  const std::size_t br = text.substr(0, limit).find(kBreak, from);
  if (br != std::u16string_view::npos) return Cut{br, br + 1};
  if (limit == text.size()) return std::nullopt;  // no break before the end, which is near
  return CutInLine(text, from, limit);
}

void Write(ChapterSink& sink, std::u16string_view fileName, std::u16string_view text, SplitResult& result) {
  if (sink.WriteChapterFile(fileName, text)) ++result.filesWritten; else ++result.filesFailed;
}

// Chapters at the headings of the chosen style. Returns whether any was written.
bool SplitAtHeadings(const HeadingScanner& scan, const HeadingMarkers& m, ChapterSink& sink, SplitResult& result) {
  const std::u16string_view text = scan.text();
  const auto [firstStart, next] = scan.FindFirstHeading(m.a, m.b);
  int n = 0;
  for (TextPos start = firstStart; start != kNoPos;) {
    ++n;
    const std::u16string title = scan.HeadingTitleAt(start);
    // Chapter 1 runs to the heading after the table of contents the first search walked over,
    // and takes the text before its heading (a preface) with it.
    TextPos end = n == 1 ? scan.FindNextHeading(next - 1, m.a, m.b)
                         : scan.FindNextHeading(scan.FollowingLineStart(start), m.a, m.b);
    if (n > 1 && end != kNoPos && end <= start) end = kNoPos;  // never walk back
    const TextPos begin = n == 1 ? 0 : start;
    const std::u16string name = Format(u"%04d_", n) + SafeNamePart(title, kTitleBytes);
    WriteChapterBody(sink, name, Slice(text, begin, end == kNoPos ? scan.size() : end), result);
    start = end;
  }
  return n > 0;
}

// Fallback 1: lines numbered 1, 2, 3, … Taken only when it writes a chapter.
bool SplitAtNumberedLines(const HeadingScanner& scan, const HeadingMarkers& m, ChapterSink& sink,
                          SplitResult& result) {
  bool numbered = false;
  for (TextPos occ = scan.FindCandidate(u"1", 0); occ != kNoPos; occ = scan.FindCandidate(u"1", occ + 1)) {
    if (scan.IsHeadingAt(occ, m.a, m.b, false)) {
      numbered = true;
      break;
    }
  }
  if (!numbered) return false;
  const std::u16string_view text = scan.text();
  int n = 0;
  for (TextPos start = scan.FirstHeadingStart(u"1", m.b); start != kNoPos;) {
    ++n;
    TextPos end = scan.FindNextHeading(start, Format(u"%d", n + 1), m.b);
    if (end != kNoPos && end < start) end = kNoPos;
    // The first chapter also holds whatever precedes the line "1", so no text is left out.
    const TextPos begin = n == 1 ? 0 : scan.LineStartOf(start);
    WriteChapterBody(sink, Format(u"%04d", n), Slice(text, begin, end == kNoPos ? scan.size() : end), result);
    start = end;
  }
  return n > 0;
}

// The next space at or after a position. Queries mostly move forward, so the last answer is kept
// and reused while it still lies ahead: a run of numerals far from any space costs one scan.
class SpaceFinder {
 public:
  explicit SpaceFinder(std::u16string_view text) : text_(text) {}
  TextPos From(TextPos pos) {
    if (pos >= from_ && (found_ == kNoPos || pos <= found_)) return found_;
    from_ = pos;
    const std::size_t at = static_cast<std::size_t>(pos) < text_.size() ? text_.find(u' ', pos) : std::u16string_view::npos;
    found_ = at == std::u16string_view::npos ? kNoPos : static_cast<TextPos>(at);
    return found_;
  }

 private:
  std::u16string_view text_;
  TextPos from_ = 1;  // nothing cached yet: no query is below 0
  TextPos found_ = 0;
};

// Fallback 2: Roman numerals I, II, III, … each followed by a space.
bool SplitAtRomanNumerals(const HeadingScanner& scan, ChapterSink& sink, SplitResult& result) {
  const std::u16string_view text = scan.text();
  SpaceFinder space(text);
  TextPos s = scan.Find(u"I", 0);
  if (s == kNoPos) return false;
  TextPos t = scan.Find(u"II", s);
  if (t == kNoPos) return false;
  for (;;) {
    const TextPos sp = space.From(s);
    if (sp == kNoPos) return false;
    if (sp - s <= kRomanSpaceReach) break;
    s = scan.Find(u"I", sp);
    if (s == kNoPos) return false;
  }
  if (t - s <= kRomanMinFirstChunk) return false;

  TextPos start = 0;
  int j = 1;
  for (;;) {
    WriteChapterBody(sink, Format(u"%04d", j), Slice(text, start, t), result);
    start = t;
    const std::u16string numeral = ToRoman(j + 2);
    TextPos o = scan.Find(numeral, t + kRomanSkip);
    while (o != kNoPos) {
      const TextPos sp = space.From(o);
      if (sp != kNoPos && sp - o <= kRomanSpaceReach) break;
      o = scan.Find(numeral, o + 1);
    }
    if (o == kNoPos) break;
    t = o;
    ++j;
  }
  WriteChapterBody(sink, Format(u"%04d", j + 1), text.substr(static_cast<std::size_t>(start)), result);
  return true;
}

// Fallback 3: pieces ending at the first line break kFixedPieceUnits or more into each piece.
void SplitIntoPieces(std::u16string_view text, ChapterSink& sink, SplitResult& result) {
  std::size_t start = 0;
  int piece = 1;
  for (auto cut = NextCut(text, start, kFixedPieceUnits); cut; cut = NextCut(text, start, kFixedPieceUnits)) {
    Write(sink, Format(u"%05d.xml", piece++), text.substr(start, cut->end - start), result);
    start = cut->next;
  }
  Write(sink, Format(u"%05d.xml", piece), text.substr(start), result);
}

}  // namespace

void WriteChapterBody(ChapterSink& sink, std::u16string_view name, std::u16string_view body, SplitResult& result) {
  const std::u16string xml = u".xml";
  if (body.size() <= kShortTextUnits) {
    Write(sink, std::u16string(name) + xml, body, result);
    return;
  }
  std::size_t start = 0;
  int part = 0;
  for (auto cut = NextCut(body, start, kLongChapterPartUnits); cut; cut = NextCut(body, start, kLongChapterPartUnits)) {
    Write(sink, std::u16string(name) + Format(u"_%04d.xml", ++part), body.substr(start, cut->end - start), result);
    start = cut->next;
  }
  Write(sink, std::u16string(name) + Format(u"_%04d.xml", ++part), body.substr(start), result);
}

std::u16string ToRoman(int n) {
  static constexpr std::array<std::u16string_view, 10> kHundreds = {u"", u"C", u"CC", u"CCC", u"CD",
                                                                   u"D", u"DC", u"DCC", u"DCCC", u"CM"};
  static constexpr std::array<std::u16string_view, 10> kTens = {u"", u"X", u"XX", u"XXX", u"XL",
                                                               u"L", u"LX", u"LXX", u"LXXX", u"XC"};
  static constexpr std::array<std::u16string_view, 10> kUnits = {u"", u"I", u"II", u"III", u"IV",
                                                                u"V", u"VI", u"VII", u"VIII", u"IX"};
  const int m = ((n % 1000) + 1000) % 1000;
  std::u16string out(kHundreds[m / 100]);
  out += kTens[m / 10 % 10];
  out += kUnits[m % 10];
  return out;
}

SplitResult SplitIntoChapters(std::u16string_view bookName, std::u16string_view text,
                              std::u16string_view markerA, std::u16string_view markerB,
                              ChapterSink& sink) {
  SplitResult result;
  if (text.size() < kShortTextUnits) {
    if (sink.WriteShortPiece(bookName, text)) ++result.filesWritten; else ++result.filesFailed;
    return result;
  }
  if (!sink.BeginBook(bookName)) {
    result.bookRefused = true;
    return result;
  }
  const HeadingScanner scan(text);
  const HeadingMarkers markers = ChooseHeadingStyle(scan, markerA, markerB);
  result.headingStyle = markers.style;
  [&] {
    result.method = SplitMethod::Headings;
    if (SplitAtHeadings(scan, markers, sink, result)) return;
    result.method = SplitMethod::NumberedLines;
    if (SplitAtNumberedLines(scan, markers, sink, result)) return;
    result.method = SplitMethod::RomanNumerals;
    if (SplitAtRomanNumerals(scan, sink, result)) return;
    result.method = SplitMethod::FixedPieces;
    SplitIntoPieces(text, sink, result);
  }();
  result.bookNotKept = !sink.EndBook();
  return result;
}

}  // namespace zerrin
