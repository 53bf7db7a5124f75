#include "library/txt_decode.h"

#include <algorithm>

#include "platform/charset_detect.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/sliced_decode.h"

namespace zerrin {
namespace {

unsigned Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsPlainAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

DecodedTxt Decoded(TxtEncoding encoding, std::string_view bytes, CodePage page) {
  return {TxtReadStatus::Ok, encoding, DecodeWholeText(bytes, page)};
}

// A text without a mark that is not UTF-8: Big5 when the detector says so, else GB18030.
DecodedTxt DecodeLegacy(std::string_view bytes) {
  const std::string guess = DetectCharset(bytes);
  if (guess == "BIG5" || guess == "BIG5-HKSCS") {
    // Big5-HKSCS adds the Hong Kong characters but maps some punctuation of plain Big5 to other
    // characters (～ becomes ∼), so it is taken only for a text that plain Big5 cannot read whole.
    if (guess == "BIG5" && IsWellFormed(bytes, CodePage::Big5)) return Decoded(TxtEncoding::Big5, bytes, CodePage::Big5);
    if (IsWellFormed(bytes, CodePage::Big5Hkscs)) return Decoded(TxtEncoding::Big5Hkscs, bytes, CodePage::Big5Hkscs);
    return Decoded(TxtEncoding::Big5, bytes, CodePage::Big5);
  }
  return Decoded(TxtEncoding::Ansi, bytes, CodePage::Ansi);
}

}  // namespace

const char* TxtEncodingName(TxtEncoding encoding) {
  switch (encoding) {
    case TxtEncoding::Ansi: return "GB18030";
    case TxtEncoding::Utf8: return "UTF-8";
    case TxtEncoding::Utf8Bom: return "UTF-8 with byte-order mark";
    case TxtEncoding::Utf16LE: return "UTF-16LE";
    case TxtEncoding::Utf16BE: return "UTF-16BE";
    case TxtEncoding::Big5: return "Big5";
    case TxtEncoding::Big5Hkscs: return "Big5-HKSCS";
  }
  return "";
}

DecodedTxt DecodeTxtBytes(std::string_view bytes) {
  if (bytes.empty()) return {TxtReadStatus::Empty, TxtEncoding::Ansi, {}};
  if (bytes.size() >= 2) {
    const unsigned b0 = Byte(bytes, 0), b1 = Byte(bytes, 1);
    if (b0 == 0xEF && b1 == 0xBB) {
      if (bytes.size() < 3 || Byte(bytes, 2) != 0xBF) return {TxtReadStatus::BrokenUtf8Mark, TxtEncoding::Utf8Bom, {}};
      return Decoded(TxtEncoding::Utf8Bom, bytes.substr(3), CodePage::Utf8);
    }
    if (b0 == 0xFF && b1 == 0xFE) return Decoded(TxtEncoding::Utf16LE, bytes.substr(2), CodePage::Utf16LE);
    if (b0 == 0xFE && b1 == 0xFF) {
      if (bytes.size() == 2) return {TxtReadStatus::EmptyBigEndian, TxtEncoding::Utf16BE, {}};
      return Decoded(TxtEncoding::Utf16BE, bytes.substr(2), CodePage::Utf16BE);
    }
  }
  if (IsValidUtf8(bytes)) {
    // Plain ASCII reads the same in both code pages; the UTF-8 decoder is simply the faster one.
    return Decoded(IsPlainAscii(bytes) ? TxtEncoding::Ansi : TxtEncoding::Utf8, bytes, CodePage::Utf8);
  }
  return DecodeLegacy(bytes);
}

DecodedTxt ReadTxtFile(std::u16string_view path) {
  if (!FileExists(path)) return {};
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return {};
  DecodedTxt decoded = DecodeTxtBytes(*bytes);
  bytes.reset();
  return decoded;
}

}  // namespace zerrin
