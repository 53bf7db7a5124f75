#pragma once
// A chapter as text rather than as a page: the article body for blog publishing and the
// plain-text units for the library search. Both work on the chapter's XML and recognise, besides
// what this system writes, the richer "Chunk" attributes of other producers ("PotType", "Action",
// "United", "Manner", "Intro", "HorV", "TextEx", "PublishStatus" on "Page").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml_cursor.h"

namespace zerrin {

// Status values of ConvertForPublishing.
inline constexpr int kPublishOk = 0;
inline constexpr int kPublishMissingTextEx = 4;  // a free-text group lacks its "TextEx"
inline constexpr int kPublishReadOnly = 15;      // "PublishStatus" is missing or 0

struct PublishedChapter {
  std::u16string body;  // "<p>" paragraphs
  int status = kPublishOk;
};

// `cursor` must be fresh from SetDocument; it is taken by value so the caller's position stays.
PublishedChapter ConvertForPublishing(CXmlCursor cursor);

// One unit per top-level paragraph, in document order: a line feed, then its text.
std::vector<std::u16string> ConvertToUnits(CXmlCursor cursor);
// The same units end to end in `text`, each one's length in `lengths`; both are cleared first
// and keep their capacity, so a caller converting many chapters allocates next to nothing.
void ConvertToUnitText(CXmlCursor& cursor, std::u16string& text, std::vector<std::uint32_t>& lengths);

// The plain text of one block's element text: "[T%d]" runs lose their tags, carriage returns
// are dropped, everything else ("[F%d]" and "[/F]" tags included) is kept. A text that is just
// one carriage return gives the empty string.
std::u16string BlockPlainText(std::u16string_view text);

}  // namespace zerrin
