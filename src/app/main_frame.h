#pragma once
// CMainFrame: the program's only top-level window. Captionless, with its outermost 3 pixels cut
// off, holding the splitter with the library tree and the page view. Numbered commands reach
// it through OnCommand: the page's own modules see each command first, then the command table.
// Closing it does not close it: it asks the shell (closeRequested), which runs the shut-down
// and finally calls Destroy.

#include <QPointer>
#include <QWidget>
#include <string>

#include "app/command_table.h"
#include "app/shell_ports.h"
#include "codecolour/colour_settings.h"
#include "platform/environment.h"
#include "platform/message_box.h"
#include "update/background_task.h"
#include "view/core/page_window.h"

namespace zerrin {

class CXSplitterWnd;
class CImportView;
class CImportTreeView;
class CCWebUpdatePrjDlg;

class CMainFrame final : public QWidget, public FrameSteps {
  Q_OBJECT

 public:
  // The services of `env` and `colours` must outlive the frame.
  CMainFrame(const Environment& env, const ColourSettings& colours);

  CXSplitterWnd& splitter() const { return *splitter_; }
  CImportView& view() const;
  CImportTreeView& tree() const;

  // The command table; the application adds its commands, then calls BindCommandKeys.
  CommandTable& commands() { return commands_; }
  // Makes a shortcut of every entry's keys (call once, after the table is complete).
  void BindCommandKeys();

  // Returns false for a number nobody handles.
  bool OnCommand(int id);

  // FrameSteps
  void StartUpdateCheck() override;
  void Hide() override;
  void PlaceMainWindow(const WindowRect& rect) override;
  void SetWindowText(const std::u16string& text) override;
  void ShowAndUpdate() override;
  void Destroy() override;

 signals:
  // The user closed the window (close button of the desktop, Alt+F4, command 33437).
  void closeRequested();
  // The shut-down is done with the frame; the owner deletes it.
  void destroyRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPageMenu(QPoint globalPos, PageMenu menu, bool selectionMode);
  void ShowUpdateDialog();

  const Environment env_;
  CommandTable commands_;
  CXSplitterWnd* const splitter_;
  // Created on first use; a child of the frame.
  QPointer<CCWebUpdatePrjDlg> updateDlg_;
  // The start-up refresh of the update list; stopped and joined with the frame.
  BackgroundTask updateCheck_;
};

}  // namespace zerrin
