#pragma once
// Importing one TXT file: read and decode it, then split it into chapter files through a sink.
// The library page's click on a ".txt" entry (OpenTxtEntry) imports only what is not imported;
// an ".epub" entry is imported the same way by the EPUB reader (epub_import.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "library/chapter_sink.h"
#include "library/chapter_splitter.h"
#include "library/library_store.h"
#include "library/txt_decode.h"
#include "platform/script_converter.h"

namespace zerrin {

struct ImportResult {
  TxtReadStatus read = TxtReadStatus::Unreadable;  // nothing was split unless this is Ok
  TxtEncoding encoding = TxtEncoding::Ansi;
  std::u16string bookName;
  SplitResult split;
  std::u16string problem;  // why a book (an EPUB) that could not be read wrote nothing
};

// Reads `path` and splits it under its book name (BookNameOfFile) with the typed markers
// (empty for none). CRLF line ends are read as LF, so a novel gives the same chapter files
// whatever its line ends. The text is released before the function returns.
// With a `converter`, the decoded text is first converted to its script, so that headings are
// found on the converted text.
ImportResult ImportTxtFile(std::u16string_view path, std::u16string_view markerA,
                           std::u16string_view markerB, ChapterSink& sink,
                           const ScriptConverter* converter = nullptr);

// A click on a ".txt" entry of the library page: the imported book of the file in the library at
// `libraryRoot` when there is one, else the file is imported into that library and looked for
// again. `book` stays empty when
// nothing could be imported (see `import.read`). The page has no markers; the command line may
// pass typed ones.
struct TxtEntryOutcome {
  std::optional<ImportedBook> book;
  bool imported = false;  // false: the book was already there and nothing was written
  ImportResult import;
};
// `progress`, when given, hears the number of chapter files written so far after each one
// (on the calling thread).
using ImportProgress = std::function<void(int chapterFiles)>;
TxtEntryOutcome OpenTxtEntry(std::u16string_view libraryRoot, std::u16string_view filePath,
                             std::u16string_view markerA = {}, std::u16string_view markerB = {},
                             const ImportProgress& progress = {}, const ScriptConverter* converter = nullptr);

}  // namespace zerrin
