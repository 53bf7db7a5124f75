#include "library/txt_decode.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/charset_detect.h"
#include "platform/code_page.h"
#include "platform/file_bytes.h"
#include "platform/sliced_decode.h"

namespace zerrin {
namespace {

bool IsPlainAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text of `source` from `from` on; Unreadable when reading failed on the way.
DecodedTxt Decoded(TxtEncoding encoding, ByteSource& source, std::size_t from, CodePage page) {
  std::optional<std::u16string> text = DecodeSlices(source, from, page);
  if (!text) return {};
  return {TxtReadStatus::Ok, encoding, std::move(*text)};
}

// Whether every slice of the text passes `test` (false too when reading failed).
bool AllSlices(ByteSource& source, CodePage page, const std::function<bool(std::string_view)>& test) {
  bool all = true;
  const bool read = ForEachSlice(source, 0, page, [&](std::string_view slice) { return all = test(slice); });
  return read && all;
}

// A text without a mark that is not UTF-8: Big5 when the detector says so, else GB18030.
DecodedTxt DecodeLegacy(ByteSource& source) {
  std::string buffer;
  const std::string guess = DetectCharset(source.Read(0, kDetectSampleBytes, buffer));
  const auto wellFormed = [&source](CodePage page) {
    return AllSlices(source, page, [page](std::string_view slice) { return IsWellFormed(slice, page); });
  };
  if (guess == "BIG5" || guess == "BIG5-HKSCS") {
    // Big5-HKSCS adds the Hong Kong characters but maps some punctuation of plain Big5 to other
    // characters (～ becomes ∼), so it is taken only for a text that plain Big5 cannot read whole.
    if (guess == "BIG5" && wellFormed(CodePage::Big5)) return Decoded(TxtEncoding::Big5, source, 0, CodePage::Big5);
    if (wellFormed(CodePage::Big5Hkscs)) return Decoded(TxtEncoding::Big5Hkscs, source, 0, CodePage::Big5Hkscs);
    return Decoded(TxtEncoding::Big5, source, 0, CodePage::Big5);
  }
  return Decoded(TxtEncoding::Ansi, source, 0, CodePage::Ansi);
}

// Every pass over the text reads it a slice at a time, so that a file is never held whole.
DecodedTxt DecodeTxt(ByteSource& source) {
  if (source.Size() == 0) return {TxtReadStatus::Empty, TxtEncoding::Ansi, {}};
  std::string buffer;
  const std::string_view head = source.Read(0, 3, buffer);
  if (head.size() < std::min<std::size_t>(3, source.Size())) return {};
  if (head.size() >= 2) {
    const unsigned b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
    if (b0 == 0xEF && b1 == 0xBB) {
      if (head.size() < 3 || static_cast<unsigned char>(head[2]) != 0xBF)
        return {TxtReadStatus::BrokenUtf8Mark, TxtEncoding::Utf8Bom, {}};
      return Decoded(TxtEncoding::Utf8Bom, source, 3, CodePage::Utf8);
    }
    if (b0 == 0xFF && b1 == 0xFE) return Decoded(TxtEncoding::Utf16LE, source, 2, CodePage::Utf16LE);
    if (b0 == 0xFE && b1 == 0xFF) {
      if (source.Size() == 2) return {TxtReadStatus::EmptyBigEndian, TxtEncoding::Utf16BE, {}};
      return Decoded(TxtEncoding::Utf16BE, source, 2, CodePage::Utf16BE);
    }
  }
  bool ascii = true;
  if (AllSlices(source, CodePage::Utf8, [&ascii](std::string_view slice) {
        ascii = ascii && IsPlainAscii(slice);
        return IsValidUtf8(slice);
      })) {
    // Plain ASCII reads the same in both code pages; the UTF-8 decoder is simply the faster one.
    return Decoded(ascii ? TxtEncoding::Ansi : TxtEncoding::Utf8, source, 0, CodePage::Utf8);
  }
  return DecodeLegacy(source);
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
  MemoryBytes source(bytes);
  return DecodeTxt(source);
}

DecodedTxt ReadTxtFile(std::u16string_view path) {
  std::optional<FileBytes> file = FileBytes::Open(path);
  if (!file) return {};
  return DecodeTxt(*file);
}

}  // namespace zerrin
