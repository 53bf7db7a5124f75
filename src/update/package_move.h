#pragma once
// Moving an unpacked package from its staging folder into place so that the package becomes
// visible whole or not at all, and tidying what an install broken off by a crash left behind.
//
// A staging folder ".update-XXXXXX" in the program folder holds:
//   owner     the stamp of the installing process (platform/process_stamp.h)
//   files/    the unpacked package, whole before anything moves
//   journal   while files move: the target folder, then one file path per line (relative, "/")
// A package whose entries all lie under one name that the target folder does not have yet
// moves with one rename. Any other package is moved by the journal: the journal is written
// whole, then the files are renamed over their places; a start after a crash finishes the moves
// the journal lists (the staged files are whole, so going forward is always possible).

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

struct PlannedEntry;

inline constexpr std::string_view kStagingPrefix = ".update-";

// A staging folder in `parent` for one install, owned by this process, removed with everything in
// it when the object goes, unless it holds a journal of moves that failed.
class StagingFolder final {
 public:
  explicit StagingFolder(const std::filesystem::path& parent);
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Moves the files of `plan`, unpacked under `staging`/files, into `target`. `pause` waits
// before each move of a journal (a test stops the process there). WriteFailed when a move
// fails; a journal then stays for the next start to finish.
Status MoveIntoPlace(const std::filesystem::path& staging, const std::filesystem::path& target,
                     const std::vector<PlannedEntry>& plan, std::chrono::milliseconds pause = {});

// At start-up: for every staging folder in `programFolder` whose owner no longer runs, finishes
// the moves of its journal, if it has one, and removes it. A staging folder without an owner is
// taken for abandoned once it is a minute old. Returns how many folders were removed.
int TidyStagingFolders(std::u16string_view programFolder);

}  // namespace zerrin
