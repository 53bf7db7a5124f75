// Decodes arbitrary bytes as a TXT file and splits the text into chapters in memory. Besides
// crashes and hangs it checks what the splitter promises: every unit of the text lands in exactly
// one file (apart from single line breaks at cuts), and every file name is a plain, safe name.
//
// The first two bytes choose the typed markers; a short text is repeated until it is long enough
// to be split into chapters instead of kept whole.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/chapter_splitter.h"
#include "library/library_names.h"
#include "library/txt_decode.h"
#include "platform/wide_string.h"

namespace {

using zerrin::ChapterSink;

constexpr std::u16string_view kMarkers[] = {u"", u"", u"第", u"章", u"1", u"I", u"卷", u"\n", u" ", u"回", u"\"", u"CHAPTER"};
constexpr std::size_t kMarkerCount = sizeof(kMarkers) / sizeof(kMarkers[0]);

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

class CheckingSink final : public ChapterSink {
 public:
  explicit CheckingSink(std::u16string_view text) : text_(text) {}

  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override {
    Require(text == text_);
    Require(zerrin::IsPlainName(zerrin::ShortPieceFileName(bookName)));
    covered_ = text_.size();
    return true;
  }
  bool BeginBook(std::u16string_view bookName) override {
    Require(zerrin::IsPlainName(bookName));
    return true;
  }
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override {
    Require(zerrin::IsPlainName(fileName));
    Require(zerrin::SafeNamePart(fileName, zerrin::kMaxNameBytes) == fileName);
    // Files come in text order; each starts where the last ended, or one line break later.
    const std::less<const char16_t*> before;
    Require(!before(text.data(), text_.data()) && !before(text_.data() + text_.size(), text.data() + text.size()));
    const auto begin = static_cast<std::size_t>(text.data() - text_.data());
    if (begin == covered_ + 1 && text_[covered_] == u'\n') covered_ = begin;
    Require(begin == covered_);
    covered_ = begin + text.size();
    return true;
  }

  bool CoveredAll() const { return covered_ == text_.size(); }

 private:
  std::u16string_view text_;
  std::size_t covered_ = 0;
};

void Split(std::u16string_view text, std::u16string_view a, std::u16string_view b) {
  CheckingSink sink(text);
  const zerrin::SplitResult result = zerrin::SplitIntoChapters(u"book", text, a, b, sink);
  Require(sink.CoveredAll());
  Require(result.filesFailed == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::u16string_view a = kMarkers[data[0] % kMarkerCount];
  const std::u16string_view b = kMarkers[data[1] % kMarkerCount];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  const zerrin::DecodedTxt decoded = zerrin::DecodeTxtBytes(bytes);
  if (decoded.status != zerrin::TxtReadStatus::Ok) return 0;
  Split(decoded.text, a, b);
  if (decoded.text.empty() || decoded.text.size() >= zerrin::kShortTextUnits) return 0;

  std::u16string longer;
  longer.reserve(zerrin::kShortTextUnits + decoded.text.size());
  while (longer.size() < zerrin::kShortTextUnits) longer += decoded.text;
  Split(longer, a, b);
  return 0;
}
