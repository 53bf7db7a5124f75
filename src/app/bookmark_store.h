#pragma once
// The page's bookmarks: for each file, a list of named positions, kept in
// "control/bookmark.txt" as UTF-16LE text with a byte-order mark:
//   <file path>*<count>\r\n      a head line per file
//   <name>|<position>\r\n        one line per bookmark
// Read when the page view is made, written when it goes. A list without bookmarks is dropped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

class MessageBox;

inline constexpr char16_t kBookmarkNotUnicode[] = u"file.txt  不是Unicode";

struct Bookmark {
  std::u16string name;
  std::int32_t position = 0;
  bool operator==(const Bookmark&) const = default;
};

struct BookmarkList {
  std::u16string file;
  std::vector<Bookmark> marks;
  bool operator==(const BookmarkList&) const = default;
};

// The bookmark file of a program folder (ending with "/").
std::u16string BookmarkPath(std::u16string_view programFolder);

// The file's bytes after its byte-order mark, parsed.
std::vector<BookmarkList> ParseBookmarks(std::u16string_view text);
// The whole file, byte-order mark included.
std::string BookmarkFileBytes(const std::vector<BookmarkList>& lists);

class BookmarkStore final {
 public:
  // Reads `path`. A missing file gives an empty store; a file without the byte-order mark is
  // reported through `messages`, gives an empty store, and is never written over.
  BookmarkStore(std::u16string path, MessageBox& messages);

  const std::vector<BookmarkList>& lists() const { return lists_; }
  bool rejected() const { return rejected_; }
  // Writes the store back whole (atomically). Does nothing for a rejected file; false when the
  // write failed.
  bool Save() const;

 private:
  std::u16string path_;
  std::vector<BookmarkList> lists_;
  bool rejected_ = false;
};

}  // namespace zerrin
