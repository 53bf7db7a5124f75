#include "app/run_desktop.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "app/first_frame_probe.h"
#include "app/import_app.h"
#include "platform/clock.h"
#include "platform/lazy_http_client.h"
#include "platform/lazy_speech_engine.h"
#include "library/library_names.h"
#include "library/library_store.h"
#include "library/txt_import.h"
#include "platform/faces.h"
#include "platform/file_icon.h"
#include "platform/file_system.h"
#include "platform/file_system_port.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_desktop_shell.h"
#include "platform/qt_instance_channel.h"
#include "platform/interface_language.h"
#include "platform/path.h"
#include "platform/qt_message_box.h"
#include "platform/quit_signals.h"
#include "platform/wide_string.h"
#include "app/main_frame.h"
#include "app/xsplitter_wnd.h"
#include "app/import_view.h"
#include "view/core/navigation/page_navigation.h"

namespace zerrin {

namespace {

// A TXT (or EPUB) file given to open: offered for import into the library, whose first chapter then opens.
// Returns the chapter to open, or nothing (declined, or the import failed and was reported).
std::optional<std::u16string> ImportGivenText(const Environment& env, const std::u16string& path) {
  const std::u16string_view kind = IsEpubFileName(path) ? u"”是EPUB电子书" : u"”是文本文件";
  if (Tell(env.messages, u"“" + path + std::u16string(kind) + u"，不是章节文件。是否导入藏书库并打开？", MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return std::nullopt;
  const TxtEntryOutcome outcome = OpenTxtEntry(LibraryRoot(env.programFolder), path);
  std::optional<std::u16string> chapter = outcome.book ? FirstChapterOf(*outcome.book) : std::nullopt;
  if (!chapter) Tell(env.messages, u"“" + path + u"”未能导入藏书库。" + outcome.import.problem);
  return chapter;
}

// `--open FILE`: a chapter goes on the page; a TXT file is offered for import; anything else is
// said to be no chapter rather than shown as an empty page.
void OpenGivenFile(const Environment& env, CImportView& view, std::u16string path) {
  if (IsTxtFileName(path) || IsEpubFileName(path)) {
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

// The window icon at each size the program folder has it (the same pictures the desktop's menu
// shows once the program is installed), read when a window first shows it.
QIcon ProgramIcon(const std::u16string& programFolder) {
  QList<QPair<QString, QSize>> files;
  for (int size : {48, 128, 256})
    files.append({QString::fromStdU16String(JoinPath(programFolder, Format(u"control/IMG/Icon/%d.png", size))), QSize(size, size)});
  return FileIcon(files);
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
  QGuiApplication::setDesktopFileName(QStringLiteral("zerrin"));
  QApplication::setWindowIcon(ProgramIcon(programFolder));
  // A window already open for this program folder takes the file; this start ends.
  InstanceChannel instance(programFolder);
  const QString givenFile = openChapter.empty() ? QString() : QDir::current().absoluteFilePath(QString::fromStdString(openChapter));
  if (!instance.Claim()) {
    if (instance.HandOver(givenFile)) return 0;
    std::fprintf(stderr, "zerrin: a window of this program folder is running but did not answer (%s)\n",
                 qPrintable(instance.socketPath()));
    return 1;
  }
  InstallFirstFrameProbe(qapp);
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
  LazyHttpClient http;
  LazySpeechEngine speech;
  const Environment env{files, clock, clipboard, shell, http, speech, messages, programFolder};

  int status = 1;
  {
    CImportApp app(env);
    if (app.InitInstance()) {
      if (!treeFolder.empty() && app.mainFrame()) {
        const std::u16string folder = PathFromBytes(treeFolder);
        if (FolderExists(folder)) {
          app.mainFrame()->OpenTreeFolder(folder);
        } else {
          std::fprintf(stderr, "zerrin: --tree: no such folder: %s\n", treeFolder.c_str());
        }
      }
      if (app.mainFrame() && app.lifecycle().settings().place.keep) {
        PageNavigation& navigation = *app.mainFrame()->view().reader().navigation;
        navigation.KeepReadingPlaces(std::make_unique<ReadingPlaces>(ReadingPlaces::PathIn(programFolder)));
        // Asked for nothing else, the program reopens where the reader stopped.
        if (givenFile.isEmpty() && treeFolder.empty()) (void)navigation.RestoreLastPlace();
      }
      if (!givenFile.isEmpty() && app.mainFrame()) {
        OpenGivenFile(env, app.mainFrame()->view(), givenFile.toStdU16String());
      }
      // Later starts: their file opens here as if given to this one, and the window comes forward.
      QObject::connect(
          &instance, &InstanceChannel::fileHandedOver, &qapp,
          [&env, frame = app.mainFrame()](const QString& file) {
            if (!frame) return;
            frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
            frame->raise();
            frame->activateWindow();
            if (!file.isEmpty()) OpenGivenFile(env, frame->view(), file.toStdU16String());
          },
          Qt::QueuedConnection);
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
