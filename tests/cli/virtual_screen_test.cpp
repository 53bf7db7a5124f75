// scripts/virtual-screen.sh (what scripts/run.sh starts without a display): the window comes up
// on a virtual screen, the photograph command the script prints works as printed, and the stop
// it names closes the program as Alt+F4 does. Skips when Xvfb, xauth or ImageMagick's import
// is not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "support/temp_folder.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The script with its standard error read by the test; killed at the end if still running.
class Script {
 public:
  Script(const std::vector<std::string>& argv, const fs::path& folder) {
    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    err_ = ends[0];
  }
  ~Script() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) close(err_);
  }

  // Reads standard error until `text` is in it or `seconds` have passed; everything read so far.
  const std::string& ReadUntil(const std::string& text, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (said_.find(text) == std::string::npos && Clock::now() < end) {
      pollfd p{err_, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(err_, buffer, sizeof buffer);
      if (n <= 0) break;
      said_.append(buffer, static_cast<std::size_t>(n));
    }
    return said_;
  }

  // The exit status, or -1 when it did not end within `seconds` or ended by a signal.
  int Wait(int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (Clock::now() < end) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int err_ = -1;
  std::string said_;
};

// The line of `text` that holds `marker`, without its leading blanks.
std::string LineWith(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  const std::string line = text.substr(start, end - start);
  return line.substr(line.find_first_not_of(' '));
}

// Whether the photograph shows something drawn: the empty virtual screen is black throughout.
bool ShowsAWindow(const fs::path& picture) {
  const QImage image(QString::fromStdString(picture.string()));
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); y += 8)
    for (int x = 0; x < image.width(); x += 8)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) return true;
  return false;
}

TEST(VirtualScreen, ThePrintedCommandPhotographsTheWindowAndThePrintedStopClosesIt) {
  for (const char* tool : {"Xvfb", "xauth", "import"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (bash scripts/install-deps.sh installs it)";
  }
  zerrin::test::TempFolder folder{"zerrin_screen"};
  fs::create_directories(folder.path() / "program" / "control");
  const fs::path program = folder.path() / "program";
  Script script({"/bin/bash", ZERRIN_SOURCE_DIR "/scripts/virtual-screen.sh", ZERRIN_EXECUTABLE, "--folder",
                 program.string()},
                folder.path());
  ASSERT_TRUE(script.started());
  const std::string said = script.ReadUntil("To stop the program", 60);
  const std::string photograph = LineWith(said, "import -window root");
  ASSERT_FALSE(photograph.empty()) << said;
  EXPECT_NE(said.find("display :"), std::string::npos) << said;
  EXPECT_NE(said.find("Xauthority file /"), std::string::npos) << said;

  // Run as printed (in the folder the script was started from) until the window is on it.
  const fs::path shot = folder.path() / "shot.png";
  bool shown = false;
  for (const auto end = Clock::now() + std::chrono::seconds(60); !shown && Clock::now() < end;) {
    fs::remove(shot);
    const int status = std::system(("cd '" + folder.path().string() + "' && " + photograph).c_str());
    ASSERT_EQ(status, 0) << photograph;
    shown = ShowsAWindow(shot);
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  EXPECT_TRUE(shown) << "the photograph shows only the empty screen: " << photograph;

  std::smatch stop;
  const std::regex kill("kill ([0-9]+)");
  ASSERT_TRUE(std::regex_search(said, stop, kill)) << said;
  ASSERT_EQ(std::system(stop.str(0).c_str()), 0) << stop.str(0);
  EXPECT_EQ(script.Wait(60), 0) << script.ReadUntil("never", 1);
  // Closed as with Alt+F4: the settings were written; the screen and its cookie are gone.
  EXPECT_TRUE(fs::exists(program / "control" / "preSet.ini"));
  std::smatch auth;
  ASSERT_TRUE(std::regex_search(said, auth, std::regex("Xauthority file (\\S+)"))) << said;
  EXPECT_FALSE(fs::exists(auth.str(1))) << auth.str(1);
}

}  // namespace
