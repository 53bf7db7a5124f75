#pragma once
// Conversion between the system's wide strings and the byte encodings of its files.
// "Ansi" is GB18030: it keeps every GBK byte sequence and can represent every character.
// Big5 and Big5-HKSCS are read from novels in traditional characters; they represent far fewer
// characters than GB18030.

#include <string>
#include <string_view>

namespace zerrin {

enum class CodePage { Ansi, Utf8, Utf16LE, Utf16BE, Big5, Big5Hkscs };

// Never throws and never stops early: an invalid byte sequence becomes U+FFFD and decoding
// goes on after it. A UTF-16 input with an odd byte count drops its last byte.
std::u16string DecodeText(std::string_view bytes, CodePage page);

// DecodeText appended to `out`. When `out` already has capacity reserved for the whole text, the
// decoded units go straight into it and it is not reallocated; large texts are decoded this way
// in slices (see sliced_decode.h).
void AppendDecodedText(std::u16string& out, std::string_view bytes, CodePage page);

// Characters the page cannot represent (lone surrogates, and for Big5 most characters outside
// it) become "?".
// `lossy`, when given, is set when that happened.
std::string EncodeText(std::u16string_view text, CodePage page, bool* lossy = nullptr);

// The ANSI (GB18030) bytes of `text` up to its first NUL, exactly as EncodeText gives them,
// written at the start of `out`; returns their count. `out` only grows: a buffer kept from one
// text to the next is neither allocated nor cleared again. A table taken from iconv once makes
// this a lookup per character.
std::size_t EncodeAnsiInto(std::u16string_view text, std::string& out);

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// True when every byte sequence of `bytes` is valid in `page` and complete (decoding it would
// produce no U+FFFD of its own). Every input is well-formed UTF-16.
bool IsWellFormed(std::string_view bytes, CodePage page);

// Replaces every surrogate that is not part of a high-low pair with `replacement`. Returns whether
// any was replaced.
bool ReplaceLoneSurrogates(std::u16string& text, char16_t replacement);

}  // namespace zerrin
