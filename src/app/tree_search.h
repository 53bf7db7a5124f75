#pragma once
// The library tree's search ("知识挖掘") in the main window: the search dialog, the search on
// the frame's worker, progress and outcome in the window's title, and the results' items in
// the tree once they are written.

#include <QObject>
#include <QPointer>

#include "app/frame_search.h"
#include "app/parse_dlg.h"

namespace zerrin {

class CMainFrame;

class TreeSearch final : public QObject {
  Q_OBJECT

 public:
  // `kind` is the search kind of the settings: the dialog starts with it and keeps it, and the
  // page's kind bar follows. Both must outlive this object.
  TreeSearch(CMainFrame& frame, int& kind);
  ~TreeSearch() override;

  // Shows the search dialog (made on first use).
  void OpenDialog();
  // Searches what the selected tree item covers; false when a search is running, nothing is
  // selected or the text is empty.
  bool SearchSelected(const std::u16string& text, int kind);
  CParseDlg* dialog() const { return dialog_; }
  const FrameSearch& search() const { return search_; }

 private:
  void ShowWritten(const FolderSearchOutcome& outcome);

  CMainFrame& frame_;
  int& kind_;
  QPointer<CParseDlg> dialog_;
  FrameSearch search_;  // last: its thread ends before the rest goes
};

}  // namespace zerrin
