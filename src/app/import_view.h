#pragma once
// CImportView: the page view, the right pane of the main window. It composes the page: the
// controller with its modules (reading aloud, the reader's bars, navigation and commands, the
// layers, the picture export, the editor, code editing) and the HTML export, and hands them to
// its widget, which only routes events.

#include "platform/environment.h"
#include "speech/page_reading.h"
#include "view/core/editing/editing_module.h"
#include "view/core/export/code_page_export.h"
#include "view/core/export/picture_export_module.h"
#include "view/core/layers/page_layers_module.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"
#include "view/widget/page_widget.h"

namespace zerrin {

class CImportView final : public PageWidget {
  Q_OBJECT

 public:
  // The services of `env` and `colours` must outlive the view.
  CImportView(const Environment& env, const ColourSettings& colours, QWidget* parent = nullptr);
  ~CImportView() override;

  PageController& controller() const { return *controller_; }
  // The reader's modules on the page (bars, navigation, commands).
  const Reader& reader() const { return reader_; }
  // Reading aloud on the page (the reading bar's buttons, the voice list).
  PageReadingAloud& reading() const { return *reading_; }
  // The editing module on the page (caret, typing, selection, clipboard, undo).
  EditingModule& editing() const { return *editing_; }
  // The page layers and the picture export on the page.
  PageLayersModule& layers() const { return *layers_; }
  PictureExportModule& pictureExport() const { return *pictureExport_; }
  // Saves the edited chapter before the window closes; false when that failed and the user
  // chose to keep the window open.
  bool SaveBeforeClosing();

 private:
  CodePageExport html_;
  // Destroyed before the widget's members, so its ticker stops before the rest goes.
  std::unique_ptr<PageController> const controller_;
  PageReadingAloud* const reading_;  // a module of the controller
  // The controller's modules, owned by it.
  EditingModule* editing_ = nullptr;
  PageLayersModule* layers_ = nullptr;
  PictureExportModule* pictureExport_ = nullptr;
  Reader reader_;
};

}  // namespace zerrin
