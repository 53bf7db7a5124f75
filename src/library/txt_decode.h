#pragma once
// Reading a TXT novel: the byte-order mark decides the encoding; without one, valid UTF-8 is read
// as UTF-8, a text the encoding detector takes for Big5 as Big5 (Big5-HKSCS when only that reads
// it whole), and anything else in the ANSI code page (GB18030).

#include <string>
#include <string_view>

namespace zerrin {

enum class TxtEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE, Big5, Big5Hkscs };

// The name shown to the user: "GB18030", "UTF-8", "Big5", …
const char* TxtEncodingName(TxtEncoding encoding);

enum class TxtReadStatus {
  Ok,
  Unreadable,      // missing, a folder, or no permission
  Empty,           // a file of zero bytes
  BrokenUtf8Mark,  // starts with EF BB but the third byte is not BF (or missing)
  EmptyBigEndian,  // a UTF-16BE mark with nothing after it
};

struct DecodedTxt {
  TxtReadStatus status = TxtReadStatus::Unreadable;
  TxtEncoding encoding = TxtEncoding::Ansi;
  std::u16string text;  // meaningful only when status is Ok; may be empty after a mark
};

// Never throws. Invalid byte sequences become U+FFFD and decoding goes on after them; a UTF-16
// text with an odd byte count loses only its last byte, and lone surrogates become U+FFFD too.
// The text is built in slices into a buffer sized for it.
DecodedTxt DecodeTxtBytes(std::string_view bytes);

// The same for the file at `path`, read a slice at a time as it is decoded, so that decoding
// needs little more memory than the text itself. Unreadable as well when reading fails midway.
DecodedTxt ReadTxtFile(std::u16string_view path);

}  // namespace zerrin
