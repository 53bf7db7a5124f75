#pragma once
// Where the reader stopped in each book: the chapter file last read and how far it was
// scrolled, kept in one small file under control/ so that the program reopens there. The file
// is UTF-8 text, the most recent book first:
//
//   zerrin reading places 1
//   <scroll>\t<book folder>\t<chapter file>
//
// A missing, unreadable or damaged file reads as no places at all; a line that does not parse
// is dropped. Each change rewrites the file atomically.

#include <optional>
#include <string>
#include <vector>

namespace zerrin {

struct ReadingPlace {
  std::u16string book;     // the book's folder, without a trailing separator
  std::u16string chapter;  // the chapter file's full path
  int scroll = 0;          // pixels the chapter was scrolled down

  bool operator==(const ReadingPlace&) const = default;
};

class ReadingPlaces {
 public:
  // "control/readingPlace.txt" under `programFolder` (which ends with a separator).
  static std::u16string PathIn(std::u16string_view programFolder);

  explicit ReadingPlaces(std::u16string path);

  // The place of the book read last; nothing when no place is kept.
  std::optional<ReadingPlace> Last() const;
  // The place kept for `book` (its folder).
  std::optional<ReadingPlace> Of(std::u16string_view book) const;
  // `place` becomes its book's place and the last one; the file is written at once. False when
  // it could not be written (the place is still kept in memory).
  bool Record(ReadingPlace place);

  // The file's text for `places` and back (the parse drops what it cannot read).
  static std::string Format(const std::vector<ReadingPlace>& places);
  static std::vector<ReadingPlace> Parse(std::string_view text);

  // At most this many books are remembered; the oldest goes first.
  static constexpr std::size_t kMaxBooks = 200;

 private:
  std::u16string path_;
  std::vector<ReadingPlace> places_;  // most recent first
};

}  // namespace zerrin
