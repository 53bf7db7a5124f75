#pragma once
// CImportApp: the application object. It owns the shell's lifecycle (settings and process-wide
// values), the colours, the document and the main window, and answers the application's
// commands (About, preferences). Create it after the QApplication with the environment of
// services it is to use; run InitInstance, the event loop, then ExitInstance.

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/import_doc.h"
#include "app/shell_lifecycle.h"
#include "app/shell_ports.h"
#include "codecolour/colour_settings.h"
#include "platform/environment.h"

namespace zerrin {

class CMainFrame;
class CPreferencesDlg;
class CCorlorTagDlg;
class PageSettingsTarget;
class TreeSearch;
class TreePublish;
class TreeEpub;

class CImportApp final : public QObject, public ApplicationSteps {
  Q_OBJECT

 public:
  // The services of `env` must outlive the application.
  explicit CImportApp(const Environment& env);
  ~CImportApp() override;

  // True when the main window is up and shown.
  bool InitInstance();
  // After the event loop: the application's last steps. Returns the exit status.
  int ExitInstance();

  // Null before InitInstance and after the shut-down has destroyed the window.
  CMainFrame* mainFrame() const { return frame_.get(); }
  ShellLifecycle& lifecycle() { return lifecycle_; }


  // ApplicationSteps
  std::u16string ReadColourSchemes() override;
  void WriteColourSchemes(int codeSize) override;
  ShellWindows CreateMainFrame() override;
  void SetApplicationName(const std::u16string& name) override;
  void Tell(const std::u16string& message) override;

 private:
  void ShowAbout();
  void ShowPreferences();
  void ShowSettingsWindow();
  void DestroyMainFrame();

  const Environment env_;
  ColourState colours_;
  ShellLifecycle lifecycle_;
  CImportDoc document_;
  std::unique_ptr<CMainFrame> frame_;
  // Owned by the frame (its Qt parent); created on first use.
  QPointer<CPreferencesDlg> preferences_;
  QPointer<CCorlorTagDlg> settingsWindow_;
  std::unique_ptr<PageSettingsTarget> settingsTarget_;
  // The tree's search; goes before the frame.
  std::unique_ptr<TreeSearch> treeSearch_;
  // The tree's publishing; goes before the frame, after its run has stopped.
  std::unique_ptr<TreePublish> treePublish_;
  std::unique_ptr<TreeEpub> treeEpub_;
};

}  // namespace zerrin
