#pragma once
// Helpers for the system's wide strings (UTF-16 code units in std::u16string).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zerrin {

// UTF-8 <-> UTF-16 without a code-page library. Invalid input becomes U+FFFD (decoding)
// or the replacement sequence (encoding a lone surrogate); never throws.
std::u16string Utf8ToWide(std::string_view utf8);
// As Utf8ToWide, but each byte of a broken sequence becomes U+DC80..U+DCFF, so that the bytes
// come back whole through PathToBytes (platform/path.h).
std::u16string Utf8ToWideEscapingInvalid(std::string_view s);
std::string WideToUtf8(std::u16string_view wide);
// Appends the UTF-8 bytes of code point `cp` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, std::uint32_t cp);
// Writes them at `at`, which has room for 4 bytes; returns the end of what it wrote.
char* WriteUtf8(char* at, std::uint32_t cp);

// Shorthand for literals and tests: W("藏书库") == u"藏书库".
inline std::u16string W(std::string_view utf8) { return Utf8ToWide(utf8); }

// Decimal text to integer as the settings and attributes read it: optional leading blanks,
// an optional sign, then leading digits; no digits gives 0. Overflow clamps to the int range.
int WideToInt(std::u16string_view text);
std::int64_t WideToInt64(std::u16string_view text);

// The first position at or after `from` of any of `units`, or of `needle`; npos when there is
// none. The same as the string views' find_first_of and find, but several units of the text are
// compared at once: in long texts (a whole novel) that is many times faster.
std::size_t FindFirstOf(std::u16string_view text, std::u16string_view units, std::size_t from = 0);
std::size_t FindText(std::u16string_view text, std::u16string_view needle, std::size_t from = 0);

// Lower-cases A-Z only; every other code unit is kept.
std::u16string AsciiLower(std::u16string_view text);

// Compares two names with ASCII letters folded to lower case, code unit by code unit.
// Every folder listing of the program is ordered by it.
bool NameLess(std::u16string_view a, std::u16string_view b);

// printf-style formatting of wide strings. Supports %d %i %u %x %X %c %s %% with the flags
// "-" and "0", a width and, for %s, a precision. %s takes a wide string; %d an integer.
// A conversion without a matching argument writes nothing; extra arguments are ignored.
using FormatArg = std::variant<std::int64_t, std::u16string_view>;
std::u16string FormatArgs(std::u16string_view format, const std::vector<FormatArg>& args);

namespace detail {
inline FormatArg ToFormatArg(std::u16string_view s) { return s; }
inline FormatArg ToFormatArg(const std::u16string& s) { return std::u16string_view(s); }
inline FormatArg ToFormatArg(const char16_t* s) { return std::u16string_view(s); }
template <class T>
  requires std::is_integral_v<T>
FormatArg ToFormatArg(T v) { return static_cast<std::int64_t>(v); }
}  // namespace detail

template <class... A>
std::u16string Format(std::u16string_view format, const A&... args) {
  return FormatArgs(format, {detail::ToFormatArg(args)...});
}

}  // namespace zerrin
