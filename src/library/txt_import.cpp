#include "library/txt_import.h"

#include "library/library_chapter_sink.h"
#include "library/library_names.h"

namespace zerrin {

ImportResult ImportTxtFile(std::u16string_view path, std::u16string_view markerA,
                           std::u16string_view markerB, ChapterSink& sink) {
  ImportResult result;
  result.bookName = BookNameOfFile(path);
  DecodedTxt decoded = ReadTxtFile(path);
  result.read = decoded.status;
  result.encoding = decoded.encoding;
  if (decoded.status != TxtReadStatus::Ok) return result;
  result.split = SplitIntoChapters(result.bookName, decoded.text, markerA, markerB, sink);
  return result;
}

TxtEntryOutcome OpenTxtEntry(std::u16string_view libraryRoot, std::u16string_view filePath,
                             std::u16string_view markerA, std::u16string_view markerB) {
  TxtEntryOutcome outcome;
  const std::u16string name = BookNameOfFile(filePath);
  outcome.book = FindImportedBook(libraryRoot, name);
  if (outcome.book) return outcome;
  LibraryChapterSink sink{std::u16string(libraryRoot)};
  outcome.import = ImportTxtFile(filePath, markerA, markerB, sink);
  outcome.imported = outcome.import.read == TxtReadStatus::Ok;
  outcome.book = FindImportedBook(libraryRoot, name);
  return outcome;
}

}  // namespace zerrin
