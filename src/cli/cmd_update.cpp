// zerrin update [--server URL] [--ca-file PEM] (--check | --install N): the update dialog from
// the command line. --check fetches the update list from the server and prints the entries the
// dialog would offer, numbered as its rows; --install N acts on row N of the list the last
// check fetched: row 0 prints the download page's address, a package row installs the package.
// --server and --ca-file stand in for the settings file's [Update] keys for this run. A
// progress line is shown while stderr is a terminal.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"
#include "cli/commands.h"
#include "platform/file_system_port.h"
#include "platform/lazy_http_client.h"
#include "platform/path.h"
#include "platform/profile_file.h"
#include "platform/wide_string.h"
#include "update/download_progress.h"
#include "update/package_install.h"
#include "update/package_move.h"
#include "update/update_check.h"

namespace zerrin::cli {
namespace {

int Usage() {
  std::fprintf(stderr, "usage: zerrin update [--server URL] [--ca-file PEM] (--check | --install N)\n");
  return 2;
}

int Fail(std::u16string_view message) {
  std::fprintf(stderr, "zerrin update: %s\n", WideToUtf8(message).c_str());
  return 1;
}

void PrintOffer(const UpdateOffer& offer) {
  for (std::size_t i = 0; i < offer.entries.size(); ++i) {
    const UpdateEntry& entry = offer.entries[i];
    switch (entry.kind) {
      case UpdateEntryKind::DownloadPage:
        std::printf("%zu\t%s\t%s\n", i, WideToUtf8(entry.text).c_str(), WideToUtf8(offer.downloadPage).c_str());
        break;
      case UpdateEntryKind::Package:
        std::printf("%zu\t%s\n", i, WideToUtf8(entry.text).c_str());
        break;
      case UpdateEntryKind::NothingFound:
        std::printf("%s\n", WideToUtf8(entry.text).c_str());
        break;
    }
  }
}

bool ParseRow(const std::string& text, int& row) {
  if (text.empty() || text.size() > 6) return false;
  row = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    row = row * 10 + (c - '0');
  }
  return true;
}

// The pause before each file of a package moves into place, for the test that kills an install
// in the middle of its moves.
UpdateLimits LimitsForRun() {
  UpdateLimits limits;
  if (const char* pause = std::getenv("ZERRIN_TEST_MOVE_PAUSE_MS"))
    limits.unpack.movePause = std::chrono::milliseconds(std::atoi(pause));
  return limits;
}

}  // namespace

int RunUpdate(const std::vector<std::string>& args, const std::u16string& programFolder) {
  // What an install broken off last time left is finished or removed first.
  TidyStagingFolders(programFolder);
  UpdateSettings settings = ReadUpdateSettings(ProfileFile(SettingsPath(programFolder)));
  bool check = false;
  int row = -1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--server" && hasValue) {
      settings.server = Utf8ToWide(args[++i]);
    } else if (args[i] == "--ca-file" && hasValue) {
      settings.caFile = PathFromBytes(args[++i]);
    } else if (args[i] == "--check") {
      check = true;
    } else if (args[i] == "--install" && hasValue) {
      if (!ParseRow(args[++i], row)) return Usage();
    } else {
      return Usage();
    }
  }
  if (check == (row >= 0)) return Usage();

  const Result<UpdateSource> source = MakeUpdateSource(settings.server, settings.caFile);
  if (!source) return Fail(source.error().message);
  LocalFileSystem files;
  LazyHttpClient http;

  if (check) {
    const Status fetched = FetchUpdateList(http, *source, programFolder);
    // As in the dialog, an older list is still shown when the new one could not be fetched.
    if (!fetched) Fail(fetched.error().message);
    PrintOffer(CheckForUpdates(files, programFolder));
    return fetched ? 0 : 1;
  }

  const UpdateOffer offer = CheckForUpdates(files, programFolder);
  const UpdateAction action = ActionAt(offer, row);
  switch (action.kind) {
    case UpdateAction::Kind::None:
      return Fail(Format(u"没有第 %d 项（先运行 zerrin update --check）", row));
    case UpdateAction::Kind::OpenDownloadPage:
      std::printf("%s\n", WideToUtf8(action.target).c_str());
      return 0;
    case UpdateAction::Kind::InstallPackage:
      break;
  }
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  const HttpProgress progress = [terminal](std::uint64_t done, std::uint64_t total) {
    if (terminal) std::fprintf(stderr, "\r%s   ", WideToUtf8(ProgressView(done, total).text).c_str());
    return true;
  };
  const Status installed = InstallPackage(http, {*source, programFolder, action.target}, progress, LimitsForRun());
  if (terminal) std::fprintf(stderr, "\n");
  if (!installed) return Fail(installed.error().message);
  std::printf("installed %s\n", WideToUtf8(action.target).c_str());
  return 0;
}

}  // namespace zerrin::cli
