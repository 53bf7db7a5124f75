/*
 * Keeps the reading places in memory, most recent first, loading them from the file when
 * constructed. Each Record rewrites the whole file through Format, and Parse reads it back, so the
 * two must agree on the header line and the three tab-separated fields.
 */
#include "library/reading_places.h"

#include <algorithm>
#include <charconv>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr std::string_view kHeader = "zerrin reading places 1";

// Tabs and newlines are below space, so a name holding one would break the one-line-per-book
// format.
bool HasControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u' '; });
}

}  // namespace

std::u16string ReadingPlaces::PathIn(std::u16string_view programFolder) {
  return JoinPath(programFolder, u"control/readingPlace.txt");
}

ReadingPlaces::ReadingPlaces(std::u16string path) : path_(std::move(path)) {
  // A missing or unreadable file leaves places_ empty.
  if (const std::optional<std::string> bytes = ReadFileBytes(path_)) places_ = Parse(*bytes);
}

std::optional<ReadingPlace> ReadingPlaces::Last() const {
  if (places_.empty()) return std::nullopt;
  return places_.front();
}

std::optional<ReadingPlace> ReadingPlaces::Of(std::u16string_view book) const {
  for (const ReadingPlace& place : places_)
    if (place.book == book) return place;
  return std::nullopt;
}

bool ReadingPlaces::Record(ReadingPlace place) {
  // A name the file cannot hold on one line is not kept.
  if (place.book.empty() || HasControlCharacter(place.book) || HasControlCharacter(place.chapter)) return false;
  // An earlier place of the same book is dropped, so each book appears once; the new place goes to
  // the front, and beyond kMaxBooks the oldest entries at the end are cut.
  std::erase_if(places_, [&](const ReadingPlace& p) { return p.book == place.book; });
  places_.insert(places_.begin(), std::move(place));
  if (places_.size() > kMaxBooks) places_.resize(kMaxBooks);
  return WriteFileAtomic(path_, Format(places_));
}

std::string ReadingPlaces::Format(const std::vector<ReadingPlace>& places) {
  std::string text(kHeader);
  text += '\n';
  for (const ReadingPlace& place : places) {
    // A negative scroll is written as 0, since Parse drops negative values.
    text += std::to_string(std::max(place.scroll, 0)) + '\t' + WideToUtf8(place.book) + '\t' +
            WideToUtf8(place.chapter) + '\n';
  }
  return text;
}

std::vector<ReadingPlace> ReadingPlaces::Parse(std::string_view text) {
  std::vector<ReadingPlace> places;
  const std::size_t firstEnd = text.find('\n');
  // Without the exact header and a newline after it, the whole file reads as no places.
  if (text.substr(0, firstEnd) != kHeader || firstEnd == std::string_view::npos) return places;
  text.remove_prefix(firstEnd + 1);
  while (!text.empty() && places.size() < kMaxBooks) {
    // The last line may lack a newline; end is then the text's size, and remove_prefix empties the
    // text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) continue;
    ReadingPlace place;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + tab1, place.scroll);
    // The scroll must be digits filling everything before the first tab, so "12x" drops the line,
    // and "-3" parses but is dropped as negative.
    if (error != std::errc() || rest != line.data() + tab1 || place.scroll < 0) continue;
    place.book = Utf8ToWide(line.substr(tab1 + 1, tab2 - tab1 - 1));
    place.chapter = Utf8ToWide(line.substr(tab2 + 1));
    // The chapter field runs to the end of the line, so a further tab lands in it and drops the
    // line as a control character.
    if (place.book.empty() || place.chapter.empty() || HasControlCharacter(place.chapter)) continue;
    places.push_back(std::move(place));
  }
  return places;
}

}  // namespace zerrin
