/*
 * Reads and writes the bookmark file. The store's constructor reads the bytes, refuses any file
 * that does not start with the FF FE byte-order mark, pairs the remaining bytes low byte first
 * into UTF-16 text and hands it to ParseBookmarks. Save writes the whole list back through
 * BookmarkFileBytes, unless the file was refused. The count after a head line's "*" is ignored on
 * reading and is written afresh from the number of bookmarks.
 */
#include "app/bookmark_store.h"

#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// The decimal number at the start of `text` ("1532\r" -> 1532, "x" -> 0).
std::int32_t LeadingNumber(std::u16string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // An optional sign comes first; for example "-12x" gives -12.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // Stops once the value passes INT32_MAX, so the 64-bit accumulator cannot overflow; the value
    // is then held at INT32_MAX, or at -INT32_MAX with a minus sign.
    if (value > INT32_MAX) break;
  }
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<std::int32_t>(negative ? -value : value);
}

void AppendUtf16Le(std::string& out, std::u16string_view text) {
  for (char16_t unit : text) {
    // Low byte first, to match the FF FE mark written ahead of the text.
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
}

}  // namespace

std::u16string BookmarkPath(std::u16string_view programFolder) {
  return JoinPath(programFolder, u"control/bookmark.txt");
}

std::vector<BookmarkList> ParseBookmarks(std::u16string_view text) {
  std::vector<BookmarkList> lists;
  BookmarkList current;
  bool haveList = false;
  const auto keep = [&] {
    // A list is kept only after a head line has been seen and only when it has at least one
    // bookmark; `current` is reset either way.
    if (haveList && !current.marks.empty()) lists.push_back(std::move(current));
    current = {};
  };
  while (!text.empty()) {
    const std::size_t end = text.find(u'\n');
    // The carriage return before the line feed stays in the line.
    std::u16string_view line = text.substr(0, end);
    // A last line with no line feed is still read.
    text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
    // Any non-empty line holding a "*" starts a new list, and the list read so far is kept first.
    if (!line.empty() && line.find(u'*') != std::u16string_view::npos) {
      keep();
      haveList = true;
      // The file is the text before the first "*".
      current.file = std::u16string(line.substr(0, line.find(u'*')));
      continue;
    }
    // Lines before the first head line are skipped.
    if (!haveList) continue;
    while (!line.empty() && line[0] == u'|') line.remove_prefix(1);
    Bookmark mark;
    const std::size_t bar = line.find(u'|');
    mark.name = std::u16string(line.substr(0, bar));
    if (bar != std::u16string_view::npos) {
      std::u16string_view rest = line.substr(bar + 1);
      // The position is read from the text between the first and second bars; a line without a bar
      // keeps position 0. For example, "Ch 3|1532\r" gives the name "Ch 3" and position 1532.
      mark.position = LeadingNumber(rest.substr(0, rest.find(u'|')));
    }
    current.marks.push_back(std::move(mark));
  }
  keep();
  return lists;
}

std::string BookmarkFileBytes(const std::vector<BookmarkList>& lists) {
  std::string bytes = "\xFF\xFE";
  for (const BookmarkList& list : lists) {
    AppendUtf16Le(bytes, Format(u"%s*%d\r\n", list.file, static_cast<int>(list.marks.size())));
    for (const Bookmark& mark : list.marks) AppendUtf16Le(bytes, Format(u"%s|%d\r\n", mark.name, mark.position));
  }
  return bytes;
}

BookmarkStore::BookmarkStore(std::u16string path, MessageBox& messages) : path_(std::move(path)) {
  const std::optional<std::string> bytes = ReadFileBytes(path_);
  if (!bytes) return;
  // A file shorter than two bytes counts as having no mark.
  if (bytes->size() < 2 || static_cast<unsigned char>((*bytes)[0]) != 0xFF ||
      static_cast<unsigned char>((*bytes)[1]) != 0xFE) {
    rejected_ = true;
    messages.Show(kBookmarkNotUnicode, u"", MessageButtons::Ok);
    return;
  }
  std::u16string text;
  text.reserve((bytes->size() - 2) / 2);
  // An odd last byte is dropped.
  for (std::size_t i = 2; i + 1 < bytes->size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                         (static_cast<unsigned char>((*bytes)[i + 1]) << 8)));
  lists_ = ParseBookmarks(text);
}

bool BookmarkStore::Save() const {
  // A refused file reports success and is left as it is on disk.
  if (rejected_) return true;
  if (!CreateFolderPath(path_)) return false;
  return WriteFileAtomic(path_, BookmarkFileBytes(lists_));
}

}  // namespace zerrin
