#pragma once
// CMainFrame: the program's only top-level window. Captionless, with its outermost 3 pixels cut
// off, holding the splitter with the library tree and the page view. Numbered commands reach
// it through OnCommand: the page's own modules see each command first, then the command table.
// Closing it does not close it: it asks the shell (closeRequested), which runs the shut-down
// and finally calls Destroy.

#include <QTimer>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "app/command_table.h"
#include "app/frame_geometry.h"
#include "app/shell_ports.h"
#include "codecolour/colour_settings.h"
#include "platform/environment.h"
#include "platform/message_box.h"
#include "update/background_task.h"
#include "view/core/page/page_window.h"

namespace zerrin {

class CXSplitterWnd;
class CImportView;
class CImportTreeView;
class ViewTreePage;
class FrameTreeHost;
class TreeNextChapter;
class CMruFile;
class BookmarkStore;
class CCWebUpdatePrjDlg;
class HeaderCommandTarget;

class CMainFrame final : public QWidget, public FrameSteps {
  Q_OBJECT

 public:
  // The services of `env` and `colours` must outlive the frame.
  CMainFrame(const Environment& env, const ColourSettings& colours);
  ~CMainFrame() override;

  CXSplitterWnd& splitter() const { return *splitter_; }
  CImportView& view() const;
  CImportTreeView& tree() const;

  // The command table; the application adds its commands, then calls BindCommandKeys.
  CommandTable& commands() { return commands_; }
  // Makes a shortcut of every entry's keys (call once, after the table is complete).
  void BindCommandKeys();

  // Returns false for a number nobody handles.
  bool OnCommand(int id);

  // Shows `folder` in the library tree, as the open-folder command does once a folder is
  // chosen. False when the edited chapter could not be saved first.
  bool OpenTreeFolder(const std::u16string& folder);
  // Opens recent folder `i` (0 .. 3) in the tree; an empty entry leaves it without a folder.
  bool OpenRecentFolder(int i);
  // The library tree's host: window text, autosave timer, messages.
  FrameTreeHost& treeHost() const { return *treeHost_; }
  CMruFile& recentFolders() const { return *recent_; }

  // Full screen: the page view over the whole screen, and back to the saved rectangle.
  void EnterFullScreen();
  void LeaveFullScreen();
  bool fullScreen() const { return fullScreen_; }
  // Docking at a screen edge (off at start; switched on it starts at the right edge).
  void ToggleDocking();
  int dockSide() const { return dockSide_; }
  // A mouse movement over the window: a docked window hidden at its edge slides into view.
  void OnHitTest();
  const BookmarkStore& bookmarks() const { return *bookmarks_; }
  // A file dropped at `at` (the frame's client coordinates, which the page uses as its own): a
  // picture below 100 pixels either way, or any picture while the page has a picture
  // background, becomes a picture object there; a larger one becomes the page's background.
  // Anything else is ignored. False when nothing was placed.
  bool DropFile(const std::u16string& path, QPoint at);
  // The colour scheme's page colours as the tree's background: the page background at the top
  // turning to the code strip's colour at the bottom.
  void ApplyColours(const ColourSettings& colours);

  // One item of the header or page menu as it is shown now: the recent folders by their
  // paths, clearing them only while there are some, full screen and docking with check marks.
  struct MenuItem {
    int id = 0;
    std::u16string text;
    std::string keys;
    bool separatorBefore = false;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
  };
  std::vector<MenuItem> MenuItems(PageMenu menu, bool selectionMode) const;

  // FrameSteps
  void StartUpdateCheck() override;
  void Hide() override;
  void PlaceMainWindow(const WindowRect& rect) override;
  void SetWindowText(const std::u16string& text) override;
  void SetTreeOpenWidth(int width) override;
  int TreeOpenWidth() const override;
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
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ShowPageMenu(QPoint globalPos, PageMenu menu, bool selectionMode);

  void ShowUpdateDialog();

  void ChooseTreeFolder();
  void ShowOpenedTree();
  ScreenMetrics Metrics() const;
  void SetFrameRect(const FrameRect& rect);
  void WatchMouse();
  void Slide();

  const Environment env_;
  CommandTable commands_;
  CXSplitterWnd* const splitter_;
  std::unique_ptr<ViewTreePage> treePage_;
  std::unique_ptr<FrameTreeHost> treeHost_;
  std::unique_ptr<TreeNextChapter> treeLink_;
  // What the header menu's button-style and new-chapter commands act on.
  std::unique_ptr<HeaderCommandTarget> headerTarget_;
  std::unique_ptr<CMruFile> recent_;
  // Read as the page view is made; written in the shut-down's bookmark step.
  std::unique_ptr<BookmarkStore> bookmarks_;

  bool fullScreen_ = false;
  FrameRect savedRect_;  // empty while not in full screen
  int dockSide_ = kDockOff;
  bool slidShown_ = false;  // slid into view; the mouse watch runs
  bool stepDone_ = false;
  bool slideIntoView_ = false;
  bool placing_ = false;  // a move of our own: not a user's move to dock
  QTimer mouseWatch_;     // 200 ms while slid into view
  QTimer slideTimer_;     // 50 ms slide steps
  // Created on first use; a child of the frame.
  QPointer<CCWebUpdatePrjDlg> updateDlg_;
  // The start-up refresh of the update list; stopped and joined with the frame.
  BackgroundTask updateCheck_;
};

}  // namespace zerrin
