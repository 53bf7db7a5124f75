// zerrin publish PATH --site URL --user NAME [--trust-server]: publishes a chapter file (it and
// the chapters after it) or a folder of the library (every chapter below it) to a blog, as the
// library tree's "发布" does; the library root 藏书库 stands for the tree root. The password
// comes from ZERRIN_BLOG_PASSWORD or is asked on the terminal without echo; it is never an
// argument. Progress goes to stdout; the exit status is 0 only when every post succeeded.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "library/library_store.h"
#include "pinyin/pinyin_lookup.h"
#include "platform/lazy_http_client.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "publish/publish_run.h"
#include "publish/publish_runner.h"

namespace zerrin::cli {
namespace {

int Usage() {
  std::fprintf(stderr, "usage: zerrin publish PATH --site URL --user NAME [--trust-server]\n"
                       "  the password comes from ZERRIN_BLOG_PASSWORD or is asked on the terminal\n");
  return 2;
}

class TerminalEvents final : public PublishEvents {
 public:
  void Title(const std::u16string& text) override { std::printf("%s\n", WideToUtf8(text).c_str()), std::fflush(stdout); }
  void Message(const std::u16string& text) override {
    std::fprintf(stderr, "zerrin publish: %s\n", WideToUtf8(text).c_str());
    ++messages;
  }
  int messages = 0;
};

// Reads a line from the terminal with echo off; nullopt without a terminal.
std::optional<std::string> AskPassword() {
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  termios saved{};
  const bool isTerminal = ::tcgetattr(fd, &saved) == 0;
  if (!isTerminal) {
    ::close(fd);
    return std::nullopt;
  }
  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(fd, TCSAFLUSH, &quiet);
  static constexpr char kPrompt[] = "博客密码: ";
  (void)!::write(fd, kPrompt, sizeof kPrompt - 1);
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  ::tcsetattr(fd, TCSAFLUSH, &saved);
  (void)!::write(fd, "\n", 1);
  ::close(fd);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int RunPublish(const std::vector<std::string>& args, const std::u16string& programFolder) {
  std::string site, user, target;
  bool trust = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--site" && i + 1 < args.size()) {
      site = args[++i];
    } else if (args[i] == "--user" && i + 1 < args.size()) {
      user = args[++i];
    } else if (args[i] == "--trust-server") {
      trust = true;
    } else if (args[i].starts_with("--") || !target.empty()) {
      return Usage();
    } else {
      target = args[i];
    }
  }
  if (target.empty() || site.empty() || user.empty()) return Usage();

  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(ToPath(LibraryRoot(programFolder)), ec);
  const fs::path item = fs::weakly_canonical(fs::absolute(ToPath(PathFromBytes(target)), ec), ec);
  const std::u16string rootText(WithoutTrailingSeparator(FromPath(root)));
  const std::u16string itemText(WithoutTrailingSeparator(FromPath(item)));
  const bool isFolder = FolderExists(itemText);
  if (!isFolder && !FileExists(itemText)) {
    std::fprintf(stderr, "zerrin publish: no such chapter or folder '%s'\n", target.c_str());
    return 1;
  }
  if (itemText != rootText && !itemText.starts_with(FolderPath(rootText))) {
    std::fprintf(stderr, "zerrin publish: '%s' is not in the library '%s'\n", target.c_str(),
                 PathToBytes(rootText).c_str());
    return 1;
  }
  if (!isFolder && AsciiLower(PathName(itemText)).find(u".xml") == std::u16string::npos) {
    std::fprintf(stderr, "zerrin publish: '%s' is not a chapter file\n", target.c_str());
    return 1;
  }

  std::string password;
  if (const char* env = std::getenv("ZERRIN_BLOG_PASSWORD")) {
    password = env;
  } else if (std::optional<std::string> typed = AskPassword()) {
    password = std::move(*typed);
  } else {
    std::fprintf(stderr, "zerrin publish: no password: set ZERRIN_BLOG_PASSWORD or run on a terminal\n");
    return 2;
  }

  LazyHttpClient http;
  PublishSession session;
  session.login = {Utf8ToWide(site), Utf8ToWide(user), Utf8ToWide(password), trust};
  session.connect = HttpBlogConnector(http);
  PinyinLookup pinyin(PinyinDataPath(programFolder));
  TerminalEvents events;
  StopSignal stop;
  PublishRun run(session, pinyin, events, stop);
  const PublishCounts counts = run.Run(rootText, itemText, isFolder);
  return counts.failed == 0 && events.messages == 0 && !stop.IsSet() ? 0 : 1;
}

}  // namespace zerrin::cli
