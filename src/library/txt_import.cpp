#include "library/txt_import.h"

#include "document/script_conversion.h"
#include "library/epub_import.h"
#include "library/library_chapter_sink.h"
#include "library/library_names.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Turns every CRLF into LF, in place. The splitter's rules count code units (the short-text
// limit, the search windows around headings, the piece sizes), so a carriage return on every
// line would otherwise move the cuts and could change a short piece into a book.
void FoldCrLf(std::u16string& text) {
  std::size_t out = FindText(text, u"\r\n");
  if (out == std::u16string::npos) return;
  for (std::size_t in = out; in < text.size(); ++in) {
    if (text[in] == u'\r' && in + 1 < text.size() && text[in + 1] == u'\n') continue;
    text[out++] = text[in];
  }
  text.resize(out);
}

// Passes everything on to the library and counts the chapter files as they are written.
class CountingSink final : public ChapterSink {
 public:
  CountingSink(ChapterSink& target, const ImportProgress& progress) : target_(target), progress_(progress) {}
  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override {
    const bool written = target_.WriteShortPiece(bookName, text);
    Count();
    return written;
  }
  bool BeginBook(std::u16string_view bookName) override { return target_.BeginBook(bookName); }
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override {
    const bool written = target_.WriteChapterFile(fileName, text);
    Count();
    return written;
  }
  bool EndBook() override { return target_.EndBook(); }

 private:
  void Count() {
    if (progress_) progress_(++files_);
  }
  ChapterSink& target_;
  const ImportProgress& progress_;
  int files_ = 0;
};

}  // namespace

ImportResult ImportTxtFile(std::u16string_view path, std::u16string_view markerA,
                           std::u16string_view markerB, ChapterSink& sink, const ScriptConverter* converter) {
  ImportResult result;
  result.bookName = BookNameOfFile(path);
  DecodedTxt decoded = ReadTxtFile(path);
  result.read = decoded.status;
  result.encoding = decoded.encoding;
  if (decoded.status != TxtReadStatus::Ok) return result;
  FoldCrLf(decoded.text);
  if (converter) decoded.text = ConvertText(decoded.text, *converter);
  result.split = SplitIntoChapters(result.bookName, decoded.text, markerA, markerB, sink);
  return result;
}

TxtEntryOutcome OpenTxtEntry(std::u16string_view libraryRoot, std::u16string_view filePath,
                             std::u16string_view markerA, std::u16string_view markerB,
                             const ImportProgress& progress, const ScriptConverter* converter) {
  TxtEntryOutcome outcome;
  const std::u16string name = BookNameOfFile(filePath);
  outcome.book = FindImportedBook(libraryRoot, name);
  if (outcome.book) return outcome;
  LibraryChapterSink library{std::u16string(libraryRoot)};
  CountingSink sink(library, progress);
  outcome.import = IsEpubFileName(filePath) ? ImportEpubFile(filePath, sink, converter)
                                            : ImportTxtFile(filePath, markerA, markerB, sink, converter);
  outcome.imported = outcome.import.read == TxtReadStatus::Ok;
  outcome.book = FindImportedBook(libraryRoot, name);
  return outcome;
}

}  // namespace zerrin
