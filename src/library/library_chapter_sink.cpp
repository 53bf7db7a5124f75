#include "library/library_chapter_sink.h"

#include "document/imported_chapter.h"
#include "library/library_names.h"
#include "platform/file_system.h"

namespace zerrin {

LibraryChapterSink::LibraryChapterSink(std::u16string libraryRoot) : root_(std::move(libraryRoot)) {
  if (root_.empty() || root_.back() != u'/') root_.push_back(u'/');
}

bool LibraryChapterSink::WriteShortPiece(std::u16string_view bookName, std::u16string_view text) {
  bookOpen_ = false;
  if (!IsPlainName(bookName)) return false;
  destination_ = root_ + std::u16string(kShortPieceFolder) + u"/" + ShortPieceFileName(bookName);
  return CreateFolderPath(destination_) && WriteImportedChapter(destination_, text);
}

bool LibraryChapterSink::BeginBook(std::u16string_view bookName) {
  bookOpen_ = false;
  if (!IsPlainName(bookName)) return false;
  destination_ = root_ + std::u16string(bookName) + u"/";
  bookOpen_ = CreateFolderPath(destination_);
  return bookOpen_;
}

bool LibraryChapterSink::WriteChapterFile(std::u16string_view fileName, std::u16string_view text) {
  if (!bookOpen_ || !IsPlainName(fileName)) return false;
  return WriteImportedChapter(destination_ + std::u16string(fileName), text);
}

}  // namespace zerrin
