#include "app/run_desktop.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/import_app.h"
#include "platform/clock.h"
#include "platform/curl_http_client.h"
#include "platform/espeak_speech_engine.h"
#include "library/library_names.h"
#include "library/library_store.h"
#include "library/txt_import.h"
#include "platform/faces.h"
#include "platform/file_system.h"
#include "platform/file_system_port.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_desktop_shell.h"
#include "platform/interface_language.h"
#include "platform/qt_message_box.h"
#include "platform/quit_signals.h"
#include "platform/wide_string.h"
#include "app/main_frame.h"
#include "app/xsplitter_wnd.h"
#include "view/widget/import_view.h"

namespace zerrin {

namespace {

// A TXT file given to open: offered for import into the library, whose first chapter then opens.
// Returns the chapter to open, or nothing (declined, or the import failed and was reported).
std::optional<std::u16string> ImportGivenText(const Environment& env, const std::u16string& path) {
  if (Tell(env.messages, u"“" + path + u"”是文本文件，不是章节文件。是否导入藏书库并打开？", MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return std::nullopt;
  const TxtEntryOutcome outcome = OpenTxtEntry(LibraryRoot(env.programFolder), path);
  std::optional<std::u16string> chapter = outcome.book ? FirstChapterOf(*outcome.book) : std::nullopt;
  if (!chapter) Tell(env.messages, u"“" + path + u"”未能导入藏书库。");
  return chapter;
}

// `--open FILE`: a chapter goes on the page; a TXT file is offered for import; anything else is
// said to be no chapter rather than shown as an empty page.
void OpenGivenFile(const Environment& env, CImportView& view, std::u16string path) {
  if (IsTxtFileName(path)) {
    std::optional<std::u16string> chapter = ImportGivenText(env, path);
    if (!chapter) return;
    path = std::move(*chapter);
  }
  Status opened = view.reader().navigation->OpenChapterPath(path, PageController::IfNotAChapter::Refuse);
  if (opened || opened.error().code == ErrorCode::Cancelled) return;
  Error error = opened.error();
  if (error.code == ErrorCode::WrongKind) error.message = u"“" + path + u"”不是章节文件，无法打开。";
  view.Report(error);
}

}  // namespace

int RunDesktop(const char* argv0, const std::vector<std::string>& options, const std::u16string& programFolder) {
  // --open CHAPTER.xml: start with that chapter on the page; --tree FOLDER: with that folder in
  // the library tree.
  std::string openChapter;
  std::string treeFolder;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == "--open" && i + 1 < options.size()) {
      openChapter = options[++i];
    } else if (options[i] == "--tree" && i + 1 < options.size()) {
      treeFolder = options[++i];
    } else {
      std::fprintf(stderr, "zerrin: unknown desktop option '%s' (known: --open CHAPTER.xml, --tree FOLDER)\n",
                   options[i].c_str());
      return 2;
    }
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(platform && *platform)) {
    std::fprintf(stderr, "zerrin: no desktop session (DISPLAY is not set); start it from a desktop, "
                         "or on a virtual screen: xvfb-run -a zerrin (after bash scripts/run.sh has set it up)\n");
    return 1;
  }
  int argc = 1;
  char* argv[] = {const_cast<char*>(argv0), nullptr};
  QApplication qapp(argc, argv);
  // The main window is hidden, not closed, while the shut-down runs; the shell ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFaceSubstitutes();
  const InterfaceLanguage language(qapp);
  // The machine's services, owned here for the application's whole life.
  QtMessageBox messages;
  LocalFileSystem files;
  SystemClock clock;
  QtClipboard clipboard;
  QtDesktopShell shell;
  CurlHttpClient http;
  EspeakSpeechEngine speech;
  const Environment env{files, clock, clipboard, shell, http, speech, messages, programFolder};

  int status = 1;
  {
    CImportApp app(env);
    if (app.InitInstance()) {
      if (!treeFolder.empty() && app.mainFrame()) {
        const std::u16string folder = Utf8ToWide(treeFolder);
        if (FolderExists(folder)) {
          app.mainFrame()->OpenTreeFolder(folder);
          // The tree pane starts closed; asked for a folder, it opens beside the page.
          app.mainFrame()->splitter().SetTreeWidth(260);
        } else {
          std::fprintf(stderr, "zerrin: --tree: no such folder: %s\n", treeFolder.c_str());
        }
      }
      if (!openChapter.empty() && app.mainFrame()) {
        OpenGivenFile(env, app.mainFrame()->view(), Utf8ToWide(openChapter));
      }
      // Ctrl+C or `kill` closes the window as Alt+F4 does: the chapter and the settings are saved.
      const QuitSignals quit([&app] {
        if (app.mainFrame()) app.mainFrame()->close();
      });
      QApplication::exec();
      status = app.ExitInstance();
    }
  }
  return status;
}

}  // namespace zerrin
