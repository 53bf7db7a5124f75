#pragma once
// Conversion between the system's wide strings and the byte encodings of its files.
// "Ansi" is GB18030: it keeps every GBK byte sequence and can represent every character.

#include <string>
#include <string_view>

namespace zerrin {

enum class CodePage { Ansi, Utf8, Utf16LE, Utf16BE };

// Never throws and never stops early: an invalid byte sequence becomes U+FFFD and decoding
// goes on after it. A UTF-16 input with an odd byte count drops its last byte.
std::u16string DecodeText(std::string_view bytes, CodePage page);

// Characters the page cannot represent (only lone surrogates, for these pages) become "?".
// `lossy`, when given, is set when that happened.
std::string EncodeText(std::u16string_view text, CodePage page, bool* lossy = nullptr);

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace zerrin
