#pragma once
// The library page's destination for the splitter: short pieces go to "藏书库/短篇/<name>.xml",
// books to the folder "藏书库/<name>/".

#include <string>
#include <string_view>

#include "library/chapter_sink.h"

namespace zerrin {

class LibraryChapterSink final : public ChapterSink {
 public:
  // `libraryRoot` is the library folder, ending with "/" (LibraryRoot of the program folder in normal use).
  explicit LibraryChapterSink(std::u16string libraryRoot);

  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override;
  bool BeginBook(std::u16string_view bookName) override;
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override;

  // After WriteShortPiece: the short piece's file; after BeginBook: the book folder (ending "/").
  const std::u16string& destination() const { return destination_; }

 private:
  std::u16string root_;
  std::u16string destination_;
  bool bookOpen_ = false;
};

}  // namespace zerrin
