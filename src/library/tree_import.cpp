/*
 * Imports TXT files into a target folder on disk, telling the listener about each new folder and
 * chapter by its names below the target. RunTreeImport first sets filesTotal, then walks either
 * the chosen files or the source folder, mirroring its sub-folders. Each TXT file goes through
 * ImportTxtFile with a TreeChapterSink, which writes short pieces into the current folder and a
 * book's chapters into a folder named after the book. One ImportRun, shared by the walk and every
 * sink, holds the cancel flag and the progress counters.
 */
#include "library/tree_import.h"

#include "document/imported_chapter.h"
#include "library/chapter_sink.h"
#include "library/library_names.h"
#include "library/txt_import.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {
namespace {

// The listener is called with the current progress on every report, so the counters must be
// updated before Added.
struct ImportRun {
  const std::atomic<bool>& cancel;
  const TreeImportListener& listener;
  TreeImportProgress progress;

  void Added(const std::vector<std::u16string>& names) {
    if (listener) listener(names, progress);
  }
};

// Writes into one folder of the tree, the book's chapters into a folder of their own.
class TreeChapterSink final : public ChapterSink {
 public:
  TreeChapterSink(ImportRun& run, std::u16string folder, std::vector<std::u16string> names)
      : run_(run), folder_(std::move(folder)), names_(std::move(names)) {}

  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override {
    return Write(folder_, names_, ShortPieceFileName(bookName), text);
  }
  bool BeginBook(std::u16string_view bookName) override {
    // A cancelled run, or a name that is not plain after SafeNamePart, starts no book, so no
    // folder is created.
    if (run_.cancel) return false;
    const std::u16string name = SafeNamePart(bookName, kMaxNameBytes);
    if (!IsPlainName(name)) return false;
    book_ = FolderPath(JoinPath(folder_, name));
    if (!CreateFolderPath(book_)) return false;
    // The book's chapters report one level deeper than the sink's own names, with the book folder
    // added.
    bookNames_ = names_;
    bookNames_.push_back(name);
    run_.Added(bookNames_);
    return true;
  }
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override {
    return Write(book_, bookNames_, std::u16string(fileName), text);
  }

 private:
  // names is taken by value, so the file name appended for the report leaves names_ and bookNames_
  // unchanged.
  bool Write(const std::u16string& folder, std::vector<std::u16string> names, const std::u16string& file,
             std::u16string_view text) {
    if (run_.cancel || !IsPlainName(file)) return false;
    if (!WriteImportedChapter(folder + file, text)) return false;
    // Short pieces and chapter files both count, and only once they are written.
    ++run_.progress.chaptersWritten;
    names.push_back(file);
    run_.Added(names);
    return true;
  }

  ImportRun& run_;
  std::u16string folder_;  // ends with "/"
  std::vector<std::u16string> names_;
  std::u16string book_;
  std::vector<std::u16string> bookNames_;
};

void ImportFile(ImportRun& run, const TreeImportRequest& request, const std::u16string& file,
                const std::u16string& folder, const std::vector<std::u16string>& names) {
  if (run.cancel) return;
  TreeChapterSink sink(run, folder, names);
  (void)ImportTxtFile(file, request.markerA, request.markerB, sink);
  // The file counts as done whatever the import's outcome; the empty names list reports the
  // progress alone.
  ++run.progress.filesDone;
  run.Added({});
}

int CountTxtFiles(const std::u16string& folder) {
  int count = 0;
  for (const FolderEntry& entry : ListFolderSorted(folder)) {
    // Sub-folders are counted recursively, so filesTotal covers the whole tree before any import
    // starts.
    if (entry.isFolder) count += CountTxtFiles(FolderPath(JoinPath(folder, entry.name)));
    else if (IsTxtFileName(entry.name)) ++count;
  }
  return count;
}

void ImportFolder(ImportRun& run, const TreeImportRequest& request, const std::u16string& source,
                  const std::u16string& target, const std::vector<std::u16string>& names) {
  for (const FolderEntry& entry : ListFolderSorted(source)) {
    if (run.cancel) return;
    // Entries whose name starts with a dot are skipped, folders and files alike.
    if (entry.name.empty() || entry.name[0] == u'.') continue;
    if (entry.isFolder) {
      std::vector<std::u16string> inner = names;
      inner.push_back(entry.name);
      const std::u16string innerTarget = FolderPath(JoinPath(target, entry.name));
      // A sub-folder that cannot be created is skipped whole, and its files are not read.
      if (!CreateFolderPath(innerTarget)) continue;
      run.Added(inner);
      ImportFolder(run, request, FolderPath(JoinPath(source, entry.name)), innerTarget, inner);
    } else if (IsTxtFileName(entry.name)) {
      ImportFile(run, request, JoinPath(source, entry.name), target, names);
    }
  }
}

}  // namespace

TreeImportProgress RunTreeImport(const TreeImportRequest& request, const std::atomic<bool>& cancel,
                                 const TreeImportListener& listener) {
  ImportRun run{cancel, listener, {}};
  const std::u16string target = FolderPath(request.targetFolder);
  if (!request.folder.empty()) {
    const std::u16string source = FolderPath(request.folder);
    // When a folder is given, folder mode is used and the chosen files are ignored.
    run.progress.filesTotal = CountTxtFiles(source);
    ImportFolder(run, request, source, target, {});
  } else {
    run.progress.filesTotal = static_cast<int>(request.files.size());
    for (const std::u16string& file : request.files) ImportFile(run, request, file, target, {});
  }
  return run.progress;
}

}  // namespace zerrin
