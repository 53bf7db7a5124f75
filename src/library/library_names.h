#pragma once
// The naming rules that make up the library's data model: a folder tree whose file and folder
// names alone say what is a book, a chapter, a short piece, and in which order they come.

#include <string>
#include <string_view>

namespace zerrin {

// The library root below the program folder, the folder of short pieces inside it, and the
// folder in which the library search keeps its results.
inline constexpr std::u16string_view kLibraryFolder = u"藏书库";
inline constexpr std::u16string_view kShortPieceFolder = u"短篇";
inline constexpr std::u16string_view kSearchResultFolder = u"0000_类别";

// A name split by the number-prefix rule: "0012_风雪山神庙" has number 12 and display name
// "风雪山神庙". A name without a number (nothing or something other than digits before its
// first "_", or no "_" at all) has number -1 and is displayed whole.
struct NumberedName {
  int number = -1;
  std::u16string display;
};
NumberedName SplitNumberPrefix(std::u16string_view name);

// "%04d_" + display for a numbered name, the display name alone otherwise.
std::u16string StoredName(const NumberedName& name);

// The book name of a TXT (or EPUB) file: its name after the last separator without one final
// ".txt" (".epub") (in any case) and the dots before it ("三国.txt" -> "三国", "a.b.TXT" -> "a.b", "a..txt" -> "a");
// a name without that ending stays whole. When nothing is left (".txt", "..txt"), the file's own
// name is the book name, so a book never lands in the library root itself. The importer, the
// imported-book lookup and the library page all name books by this rule.
std::u16string BookNameOfFile(std::u16string_view path);

// Whether `path` ends in ".txt" (in any case): a text the library imports.
bool IsTxtFileName(std::u16string_view path);
// Whether `path` ends in ".epub" (in any case): a book the library imports as it does a text.
bool IsEpubFileName(std::u16string_view path);

// The largest name, in UTF-8 bytes, that the library writes. The file system allows 255; the
// rest is kept free for the temporary name an atomic write uses beside its target.
inline constexpr std::size_t kMaxNameBytes = 200;

// `text` made fit to be part of a single file name: separators, NUL, control characters and the
// characters other systems refuse in names (\ / : * ? " < > |) are removed and the result is
// cut, never inside a surrogate pair, to at most `maxBytes` UTF-8 bytes. May return "".
std::u16string SafeNamePart(std::u16string_view text, std::size_t maxBytes);

// The file name of the short piece of a book: the book name made safe and cut so that the name
// with ".xml" fits kMaxNameBytes. The importer and FindImportedBook both use it.
std::u16string ShortPieceFileName(std::u16string_view bookName);

// True for a name that stays inside its folder: not empty, not "." or "..", no "/", no NUL. Names from outside (typed, read from files) are checked with it before use in a path.
bool IsPlainName(std::u16string_view name);

// True when `name` contains `needle` with ASCII letters compared case-insensitively.
bool ContainsNoCase(std::u16string_view name, std::u16string_view needle);

}  // namespace zerrin
