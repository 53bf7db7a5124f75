#include "app/import_view.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/opencc_converter.h"
#include "view/core/editing/code_editing_module.h"

namespace zerrin {
namespace {

// Reading aloud joins the page first, so that its voice list sees clicks before the bars.
PageReadingAloud* AddReadingAloud(PageController& page, SpeechEngine& speech) {
  auto module = std::make_unique<PageReadingAloud>(page, speech);
  PageReadingAloud* reading = module.get();
  page.AddModule(std::move(module));
  return reading;
}

// The pieces of the page built here, beside the reader.
struct PageParts {
  PageReadingAloud& reading;
  EditingModule*& editing;
  PageLayersModule*& layers;
  PictureExportModule*& pictureExport;
};

// The reader's modules, then the layers (a selected layer takes the arrow keys before the
// caret does), then the editing module (the bars and lists take their clicks first), which
// also serves the reader's clipboard commands, and the picture export.
Reader InstallPage(PageController& page, const Environment& env, PageParts parts, HtmlExport& html,
                   PictureSource& pictures, ImageTools& images) {
  auto module = std::make_unique<EditingModule>(page, env.clipboard);
  module->SetScriptConverters([converters = std::make_shared<ScriptConverterCache>()](std::string_view name) {
    return converters->Get(name);
  });
  parts.editing = module.get();
  auto exporter = std::make_unique<PictureExportModule>(page, images, env.shell);
  parts.pictureExport = exporter.get();
  auto layers = std::make_unique<PageLayersModule>(
      page, LayerServices{.pictures = pictures, .exporter = exporter.get(), .editing = parts.editing});
  parts.layers = layers.get();
  Reader reader = InstallReader(
      page,
      SystemLibraryPlaces(env.programFolder, QDir::homePath().toStdU16String(),
                          QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdU16String()),
      PageSubsystems{.html = &html, .reading = &parts.reading, .editing = parts.editing, .layers = parts.layers},
      PageSearchSetup{.shell = &env.shell});
  page.AddModule(std::move(layers));
  page.AddModule(std::move(exporter));
  page.AddModule(std::move(module));
  page.AddModule(std::make_unique<CodeEditingModule>(page, env.clipboard, *parts.editing));
  return reader;
}

}  // namespace

CImportView::CImportView(const Environment& env, const ColourSettings& colours, QWidget* parent)
    : PageWidget(env, parent),
      html_(colours, env.shell),
      controller_(std::make_unique<PageController>(
          *this, PageServices{.programFolder = env.programFolder,
                              .pictures = pictureSource(),
                              .colours = colours,
                              .glyphs = &glyphMetrics()})),
      reading_(AddReadingAloud(*controller_, env.speech)),
      reader_(InstallPage(*controller_, environment(), PageParts{*reading_, editing_, layers_, pictureExport_},
                          html_, pictureSource(), imageTools())) {
  html_.Attach(*controller_);
  // A chapter read to its end goes on with the next chapter of its book.
  reading_->SetNextChapter([navigation = reader_.navigation] {
    const std::u16string before = navigation->chapterPath();
    navigation->NextChapter();
    return navigation->chapterPath() != before;
  });
  Route(*controller_, *editing_);
}

CImportView::~CImportView() = default;

bool CImportView::SaveBeforeClosing() {
  reader_.navigation->RememberPlace();
  if (reader_.navigation->SaveChapter()) return true;
  return Ask(u"章节未能保存。仍要关闭窗口吗？关闭后这些改动会丢失。");
}

}  // namespace zerrin
