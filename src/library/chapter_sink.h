#pragma once
// Where the chapter splitter's output goes. The splitter decides what is written and under which
// file name; a sink decides where: files in the library (LibraryChapterSink), items of the library
// tree plus their files, or memory (MemoryChapterSink, for tests and fuzzing).

#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

class ChapterSink {
 public:
  virtual ~ChapterSink() = default;

  // A text short enough to stay whole, as the one chapter file of `bookName` (a sink that names
  // the file uses ShortPieceFileName, as FindImportedBook does). Returns whether it was written.
  virtual bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) = 0;

  // A long text becomes the book `bookName`; called once, before its first chapter file.
  // Returns false when the book cannot be made (nothing more is then written).
  virtual bool BeginBook(std::u16string_view bookName) = 0;

  // One chapter file of the book begun last, named like "0001_第一章.xml"; `fileName` is always
  // a plain name (no separator, never "." or ".."). Returns whether it was written; a failed file
  // does not stop the book.
  virtual bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) = 0;

  // Called once after the last chapter file of a begun book. A sink that keeps a book aside
  // until it is whole puts it in place now. Returns whether the book is there, whole.
  virtual bool EndBook() { return true; }
};

// Keeps everything in memory, in the order written. Writes fail on demand, for fault tests.
class MemoryChapterSink final : public ChapterSink {
 public:
  struct File {
    std::u16string name;
    std::u16string text;
  };

  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override;
  bool BeginBook(std::u16string_view bookName) override;
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override;
  bool EndBook() override;

  // Whether the book begun was ended.
  bool ended() const { return ended_; }
  // Empty until a book was begun; then its name.
  const std::u16string& book() const { return book_; }
  // The short piece, or the chapter files of the book, in order.
  const std::vector<File>& files() const { return files_; }
  bool isShortPiece() const { return shortPiece_; }

  std::vector<std::u16string> names() const;

  // Chapter files whose name contains this text are refused (not kept, reported as failed).
  void FailNamesContaining(std::u16string text) { failing_ = std::move(text); }

 private:
  std::u16string book_;
  std::vector<File> files_;
  bool shortPiece_ = false;
  bool ended_ = false;
  std::u16string failing_;
};

}  // namespace zerrin
