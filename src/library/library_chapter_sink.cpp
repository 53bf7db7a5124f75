#include "library/library_chapter_sink.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "document/imported_chapter.h"
#include "library/library_names.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kStagingEnd = u".import";

// ".<name>." — the start of every staging folder name of a book. The name is cut so that the
// whole staging name stays within the file system's limit however long the book name is.
std::u16string StagingPrefix(std::u16string_view bookName) {
  std::u16string prefix = u".";
  prefix += SafeNamePart(bookName, kMaxNameBytes);
  prefix += u'.';
  return prefix;
}

// An import or a whole-file write of a process that was killed leaves its work behind; after an
// hour nothing still running can own it.
constexpr std::chrono::hours kStaleAfter{1};

bool IsStale(const std::u16string& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(ToPath(path), ec);
  return !ec && fs::file_time_type::clock::now() - written >= kStaleAfter;
}

// Removes the staging folders of `bookName` that earlier imports left behind, those of other
// books once they are stale, and stale temporary files of whole-file writes.
void RemoveLeftovers(const std::u16string& root, std::u16string_view bookName) {
  const std::u16string prefix = StagingPrefix(bookName);
  for (const FolderEntry& e : ListFolderSorted(root)) {
    if (!e.isFolder || !e.name.starts_with(u".") || !e.name.ends_with(kStagingEnd)) continue;
    if (!e.name.starts_with(prefix) && !IsStale(JoinPath(root, e.name))) continue;
    std::error_code ec;
    fs::remove_all(ToPath(JoinPath(root, e.name)), ec);
  }
  RemoveStaleTemporaries(root, kStaleAfter);
  RemoveStaleTemporaries(FolderPath(JoinPath(root, kShortPieceFolder)), kStaleAfter);
}

// A chapter file in the staging folder is written in place: the folder is hidden and becomes the
// book in one rename only once every file in it is whole, so a write-and-rename of each file
// would guard nothing (and cost a rename per chapter).
bool WriteStagedFile(const std::u16string& path, const std::string& bytes) {
  std::ofstream out(ToPath(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace

LibraryChapterSink::LibraryChapterSink(std::u16string_view libraryRoot) : root_(FolderPath(libraryRoot)) {}

LibraryChapterSink::~LibraryChapterSink() { DiscardStaging(); }

void LibraryChapterSink::DiscardStaging() {
  if (staging_.empty()) return;
  std::error_code ec;
  fs::remove_all(ToPath(staging_), ec);
  staging_.clear();
}

bool LibraryChapterSink::WriteShortPiece(std::u16string_view bookName, std::u16string_view text) {
  DiscardStaging();
  if (!IsPlainName(bookName)) return false;
  destination_ = JoinPath(JoinPath(root_, kShortPieceFolder), ShortPieceFileName(bookName));
  RemoveLeftovers(root_, bookName);
  // One file, written atomically: it is there whole or not at all.
  return CreateFolderPath(destination_) && WriteImportedChapter(destination_, text);
}

bool LibraryChapterSink::BeginBook(std::u16string_view bookName) {
  DiscardStaging();
  if (!IsPlainName(bookName)) return false;
  destination_ = FolderPath(JoinPath(root_, bookName));
  if (!CreateFolderPath(root_)) return false;
  RemoveLeftovers(root_, bookName);
  // A random part keeps two imports of the same book apart.
  staging_ = FolderPath(JoinPath(root_, StagingPrefix(bookName) + Format(u"%x", std::random_device{}() & 0x7FFFFFFF) +
                                                  std::u16string(kStagingEnd)));
  if (!CreateFolderPath(staging_)) {
    DiscardStaging();
    return false;
  }
  bookWhole_ = true;
  return true;
}

bool LibraryChapterSink::WriteChapterFile(std::u16string_view fileName, std::u16string_view text) {
  if (staging_.empty() || !IsPlainName(fileName)) return false;
  std::string bytes;
  const bool written =
      ImportedChapterFileBytes(text, bytes) && WriteStagedFile(staging_ + std::u16string(fileName), bytes);
  if (!written) bookWhole_ = false;
  return written;
}

bool LibraryChapterSink::EndBook() {
  if (staging_.empty()) return false;
  if (!bookWhole_) {
    // A book with a chapter missing would stop every later import of the file ("already
    // imported"): it is left out, so that importing again gives every chapter.
    DiscardStaging();
    return false;
  }
  std::error_code ec;
  // Fails when the book folder appeared meanwhile (another import of it finished first).
  fs::rename(ToPath(staging_), ToPath(destination_.substr(0, destination_.size() - 1)), ec);
  if (ec) {
    DiscardStaging();
    return false;
  }
  staging_.clear();
  return true;
}

}  // namespace zerrin
