#pragma once
// The stored form of chapter files and of the lock password: the text in the ANSI code page
// (GB18030), encoded in Base64 symbols whose order is the program's own.

#include <string>
#include <string_view>

namespace zerrin {

// On success `stored` receives the scrambled text and the result is its length in symbols;
// on failure the result is -1 and `stored` is unchanged.
int ScrambleText(std::u16string_view text, std::u16string& stored);

// The scrambled text of `text` as the bytes of a stored file (UTF-16LE code units, no byte-order
// mark): what ScrambleText gives, encoded. False, with `fileBytes` unchanged, when there is no
// memory for it.
bool ScrambleToFileBytes(std::u16string_view text, std::string& fileBytes);

// `text` always receives what could be decoded (possibly empty or cut short); the result is the
// number of decoded bytes, or -1 when the stored text is damaged.
int UnscrambleText(std::u16string_view stored, std::u16string& text);
// The same from the bytes of a stored file (UTF-16LE code units; an odd last byte is ignored),
// read in place. `text` keeps its capacity: a caller that reuses it allocates nothing per file.
int UnscrambleFileBytes(std::string_view fileBytes, std::u16string& text);

}  // namespace zerrin
