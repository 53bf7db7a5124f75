#pragma once
// CMainFrame: the program's only top-level window. Captionless, with its outermost 3 pixels cut
// off, holding the splitter with the library tree and the page view. Numbered commands reach
// it through OnCommand; the page view sees each command first. Closing it does not close it:
// it asks the shell (closeRequested), which runs the shut-down and finally calls Destroy.

#include <QWidget>
#include <string>

#include "app/shell_ports.h"

namespace zerrin {

class CXSplitterWnd;
class CImportView;
class CImportTreeView;

class CMainFrame final : public QWidget, public FrameSteps {
  Q_OBJECT

 public:
  CMainFrame();

  CXSplitterWnd& splitter() const { return *splitter_; }
  CImportView& view() const;
  CImportTreeView& tree() const;

  // The frame's command dispatch: the page view's own commands first, then the frame's.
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
  // Commands the application handles (About, preferences).
  void applicationCommand(int id);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CXSplitterWnd* const splitter_;
};

}  // namespace zerrin
