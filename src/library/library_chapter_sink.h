#pragma once
// The library page's destination for the splitter: short pieces go to "藏书库/短篇/<name>.xml",
// books to the folder "藏书库/<name>/".
//
// A book appears in the library only whole. Its chapter files are written into a hidden staging
// folder beside it, ".<name>.<random>.import" (listings skip names starting with "."), which
// EndBook renames into place once every chapter file was written; a book with a failed chapter
// file is removed instead. Staging folders of the same book left by an import that was killed
// are removed when the book is begun again.

#include <string>
#include <string_view>

#include "library/chapter_sink.h"

namespace zerrin {

class LibraryChapterSink final : public ChapterSink {
 public:
  // `libraryRoot` is the library folder, ending with "/" (LibraryRoot of the program folder in
  // normal use).
  explicit LibraryChapterSink(std::u16string_view libraryRoot);
  // A book begun and not ended is removed.
  ~LibraryChapterSink() override;
  LibraryChapterSink(const LibraryChapterSink&) = delete;
  LibraryChapterSink& operator=(const LibraryChapterSink&) = delete;

  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override;
  bool BeginBook(std::u16string_view bookName) override;
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override;
  bool EndBook() override;

  // After WriteShortPiece: the short piece's file; after BeginBook: the book folder (ending "/"),
  // which holds the book once EndBook succeeded.
  const std::u16string& destination() const { return destination_; }

 private:
  void DiscardStaging();

  std::u16string root_;
  std::u16string destination_;
  std::u16string staging_;  // the staging folder of the open book, ending "/"; empty when none
  bool bookWhole_ = false;  // every chapter file of the open book was written
};

}  // namespace zerrin
