/*
 * Places an unpacked package from its staging folder into the target folder. StagingFolder makes a
 * folder stamped with the owning process. MoveIntoPlace either renames the package's single
 * top-level name at once or writes a journal of every file and replays it through FinishJournal.
 * At start-up, TidyStagingFolders replays the journals of folders whose owners are gone and
 * deletes those folders.
 */
#include "update/package_move.h"

#include <stdlib.h>

#include <set>
#include <thread>

#include "platform/file_system.h"
#include "platform/process_stamp.h"
#include "platform/wide_string.h"
#include "update/package_unpack.h"

namespace zerrin {
namespace fs = std::filesystem;
namespace {

constexpr char kOwner[] = "owner";
constexpr char kJournal[] = "journal";

Error MoveFailed(const fs::path& where) {
  return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + FromPath(where));
}

// The one name every entry of `plan` lies under, or empty.
std::u16string OnlyTopName(const std::vector<PlannedEntry>& plan) {
  // E.g. "a/x" and "a/y" give "a"; "a/x" with "b" gives empty, as does an empty plan. A file at
  // the top counts by its own name.
  std::u16string top;
  for (const PlannedEntry& entry : plan) {
    const std::u16string first = entry.relative.substr(0, entry.relative.find(u'/'));
    if (!top.empty() && first != top) return {};
    top = first;
  }
  return top;
}

// Carries out the journal of `staging`: every listed file still staged is renamed over its
// place. Safe to repeat after an interruption at any point.
Status FinishJournal(const fs::path& staging, std::chrono::milliseconds pause) {
  // A missing journal means nothing is left to move.
  const std::optional<std::string> journal = ReadFileBytes(FromPath(staging / kJournal));
  if (!journal) return Ok();
  std::string_view rest = *journal;
  auto nextLine = [&rest] {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
  };
  // The first line is the target folder; each later line is a file path relative both to it and to
  // files/.
  const fs::path target{std::string(nextLine())};
  std::error_code ec;
  while (!rest.empty()) {
    const std::string_view line = nextLine();
    if (line.empty()) continue;
    const fs::path relative{std::string(line)};
    const fs::path staged = staging / "files" / relative;
    if (!fs::exists(staged, ec)) continue;  // moved before the interruption
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
    const fs::path destination = target / relative;
    fs::create_directories(destination.parent_path(), ec);
    // A failed rename returns here and keeps the journal, so a later run resumes with the files
    // still staged.
    fs::rename(staged, destination, ec);
    if (ec) return MoveFailed(destination);
  }
  fs::remove(staging / kJournal, ec);
  return Ok();
}

}  // namespace

StagingFolder::StagingFolder(const fs::path& parent) {
  std::string pattern = (parent / (std::string(kStagingPrefix) + "XXXXXX")).string();
  // mkdtemp fills in the six X's and creates the folder; on failure path_ stays empty and made()
  // is false.
  if (!::mkdtemp(pattern.data())) return;
  path_ = pattern;
  // Without the owner stamp, TidyStagingFolders would treat the folder as abandoned after a
  // minute, so the folder is given up.
  if (!WriteFileAtomic(FromPath(path_ / kOwner), CurrentProcessStamp())) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
  }
}

StagingFolder::~StagingFolder() {
  std::error_code ec;
  // A journal left by moves that failed stays for the next start to finish.
  if (!path_.empty() && !fs::exists(path_ / kJournal, ec)) fs::remove_all(path_, ec);
}

Status MoveIntoPlace(const fs::path& staging, const fs::path& target, const std::vector<PlannedEntry>& plan,
                     std::chrono::milliseconds pause) {
  std::error_code ec;
  const fs::path files = staging / "files";
  fs::create_directories(target, ec);
  if (ec) return MoveFailed(target);

  const std::u16string top = OnlyTopName(plan);
  // This path needs no journal, because a single rename either happens or leaves the target
  // untouched. It is taken only when the name is absent from target.
  if (!top.empty() && !fs::exists(target / ToPath(top), ec)) {
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
    fs::rename(files / ToPath(top), target / ToPath(top), ec);
    return ec ? Status(MoveFailed(target / ToPath(top))) : Ok();
  }

  std::string journal = target.string() + "\n";
  std::set<std::u16string> listed;  // a name given twice moves once
  for (const PlannedEntry& entry : plan) {
    if (entry.directory) {
      fs::create_directories(target / ToPath(entry.relative), ec);
      if (ec) return MoveFailed(target / ToPath(entry.relative));
    } else if (listed.insert(entry.relative).second) {
      journal += ToPath(entry.relative).string() + "\n";
    }
  }
  // The journal is written whole before the first rename, so an interruption leaves either no
  // journal and nothing moved, or a full list to finish.
  if (!WriteFileAtomic(FromPath(staging / kJournal), journal)) return MoveFailed(staging / kJournal);
  return FinishJournal(staging, pause);
}

int TidyStagingFolders(std::u16string_view programFolder) {
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(ToPath(programFolder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only names made of the prefix plus exactly the six characters mkdtemp fills in are
    // considered.
    if (!name.starts_with(kStagingPrefix) || name.size() != kStagingPrefix.size() + 6) continue;
    std::error_code entryEc;
    if (!it->is_directory(entryEc) || it->is_symlink(entryEc)) continue;
    const std::optional<std::string> owner = ReadFileBytes(FromPath(it->path() / kOwner));
    // A live owner's folder is skipped. A folder without a stamp is skipped while it is under a
    // minute old, since its creator may not have written the stamp yet.
    if (owner ? ProcessStampAlive(*owner)
              : now - fs::last_write_time(it->path(), entryEc) < std::chrono::minutes(1))
      continue;
    // A journal left by a dead install is finished; a file that cannot move goes with the folder.
    (void)FinishJournal(it->path(), {});
    // remove_all reports failure as -1, so only whole removals are counted.
    if (fs::remove_all(it->path(), entryEc) != static_cast<std::uintmax_t>(-1) && !entryEc) ++removed;
  }
  return removed;
}

}  // namespace zerrin
