#pragma once
// The library tree's "导出EPUB" in the main window: the selected book folder (or the folder of
// the selected chapter) written as an EPUB book in the page's face and colours, to a file the
// reader picks.

#include <QObject>
#include <functional>

#include "library/epub_export.h"

namespace zerrin {

class CMainFrame;
class MessageBox;

class TreeEpub final : public QObject {
  Q_OBJECT

 public:
  // `look` gives the page's face and colours at the time of the export.
  TreeEpub(CMainFrame& frame, MessageBox& messages, std::function<EpubLook()> look);

  // Exports the selected item's book to `outPath`; empty: asks for the file. False when nothing
  // was written (nothing selected, cancelled, or the export failed, which the reader is told).
  bool ExportSelected(std::u16string outPath = {});

 private:
  CMainFrame& frame_;
  MessageBox& messages_;
  std::function<EpubLook()> look_;
};

}  // namespace zerrin
