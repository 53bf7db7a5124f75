/*
 * Keeps in memory what a chapter import writes: each short piece and chapter file as a name and
 * its text, in the order written, with flags for a short piece and an ended book.
 */
#include "library/chapter_sink.h"

namespace zerrin {

bool MemoryChapterSink::WriteShortPiece(std::u16string_view bookName, std::u16string_view text) {
  shortPiece_ = true;
  files_.push_back({std::u16string(bookName), std::u16string(text)});
  return true;
}

bool MemoryChapterSink::BeginBook(std::u16string_view bookName) {
  book_ = bookName;
  return true;
}

bool MemoryChapterSink::WriteChapterFile(std::u16string_view fileName, std::u16string_view text) {
  // A chapter file whose name contains the non-empty failing_ text is refused and not kept.
  if (!failing_.empty() && fileName.find(failing_) != std::u16string_view::npos) return false;
  files_.push_back({std::u16string(fileName), std::u16string(text)});
  return true;
}

bool MemoryChapterSink::EndBook() {
  ended_ = true;
  return true;
}

std::vector<std::u16string> MemoryChapterSink::names() const {
  std::vector<std::u16string> out;
  out.reserve(files_.size());
  for (const File& f : files_) out.push_back(f.name);
  return out;
}

}  // namespace zerrin
