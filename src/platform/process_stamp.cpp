#include "platform/process_stamp.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace zerrin {
namespace {

// The start time of `pid` in clock ticks since boot (field 22 of /proc/PID/stat); empty when
// there is no such process or it has ended (a zombie waiting for its parent).
std::string StartTime(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  // The command name (field 2) is in parentheses and may hold spaces and parentheses.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n) {
    if (n == 3 && (field == "Z" || field == "X")) return {};
    if (n == 22) return field;
  }
  return {};
}

}  // namespace

std::string CurrentProcessStamp() {
  const long pid = static_cast<long>(::getpid());
  return std::to_string(pid) + " " + StartTime(pid);
}

bool ProcessStampAlive(std::string_view stamp) {
  const std::size_t space = stamp.find(' ');
  if (space == std::string_view::npos) return false;
  long pid = 0;
  const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + space, pid);
  if (error != std::errc() || end != stamp.data() + space || pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  const std::string start = StartTime(pid);
  return !start.empty() && start == stamp.substr(space + 1);
}

}  // namespace zerrin
