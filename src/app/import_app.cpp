#include "app/import_app.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include "app/about_dlg.h"
#include "app/after_first_paint.h"
#include "app/colour_pages.h"
#include "app/main_frame.h"
#include "app/page_settings_target.h"
#include "app/preferences_dlg.h"
#include "app/settings_dlg.h"
#include "app/tree_epub.h"
#include "app/tree_publish.h"
#include "app/tree_search.h"
#include "view/core/page/page_commands.h"
#include "codecolour/colour_file.h"
#include "app/import_view.h"
#include "platform/message_box.h"

namespace zerrin {
namespace {

ScreenGeometry PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect full = screen->geometry();
  return {full.width(), full.height(), screen->availableGeometry().height()};
}

}  // namespace

CImportApp::CImportApp(const Environment& env) : env_(env), lifecycle_(*this, env_.programFolder) {}

CImportApp::~CImportApp() = default;

bool CImportApp::InitInstance() {
  if (!lifecycle_.Start(PrimaryScreen())) return false;
  // Loading the speech engine and its voices takes longer than the rest of the start: the page
  // is on screen first.
  RunAfterFirstPaint(*frame_->view().viewport(), [this] { lifecycle_.StartVoices(); });
  return true;
}

int CImportApp::ExitInstance() { return lifecycle_.Exit(); }

std::u16string CImportApp::ReadColourSchemes() {
  const std::u16string path = ColourFilePath(env_.programFolder);
  return LoadColourFile(path, colours_) == ColourFileLoad::Damaged ? path : std::u16string();
}

void CImportApp::Tell(const std::u16string& message) { zerrin::Tell(env_.messages, message); }

void CImportApp::WriteColourSchemes(int codeSize) {
  colours_.current.CodeSize = codeSize;
  SaveColourFile(ColourFilePath(env_.programFolder), colours_);
}

ShellWindows CImportApp::CreateMainFrame() {
  frame_ = std::make_unique<CMainFrame>(env_, colours_.current);
  CommandTable& commands = frame_->commands();
  commands.Add({command::kPreferences, u"首选项…", "Ctrl+,", [this] { ShowPreferences(); }});
  commands.Add({command::kAbout, u"关于 Zerrin…", "F1", [this] { ShowAbout(); }});
  // Both numbers switch the score animation between 0 and 1.
  for (int id : {command::kAnimationOn, command::kAnimationOff}) {
    commands.Add({id, {}, {}, [this] {
                    int& animation = lifecycle_.settings().animation.scoreAnimation;
                    animation = animation ? 0 : 1;
                  }});
  }
  frame_->BindCommandKeys();
  settingsTarget_ = std::make_unique<PageSettingsTarget>(frame_->view().controller(), SettingsPath(env_.programFolder));
  connect(&frame_->view(), &CImportView::settingsWindowRequested, this, &CImportApp::ShowSettingsWindow);
  // Articles are looked for below the library page's folder while the opening remarks are set.
  if (PageSearch* search = frame_->view().reader().search)
    search->SetArticlesInCurrentFolder([this] { return lifecycle_.settings().remarks.openingRemarks != 0; });
  // The search kind is shared by the page's kind bar and the tree's search dialog.
  int& searchKind = lifecycle_.settings().search.unitKind;
  frame_->view().reader().bars->SetSearchKind(searchKind);
  treeSearch_ = std::make_unique<TreeSearch>(*frame_, searchKind);
  treePublish_ = std::make_unique<TreePublish>(*frame_, env_.http, env_.programFolder);
  treeEpub_ = std::make_unique<TreeEpub>(*frame_, env_.messages, [this] {
    return EpubLook{lifecycle_.settings().text.face, colours_.current.Text, colours_.current.Bg, false};
  });
  connect(frame_.get(), &CMainFrame::closeRequested, this, [this] {
    // The current annotation style is kept in the settings file (and never read back).
    if (frame_) lifecycle_.settings().look.annotationStyle = frame_->view().reader().reader->annotationStyle();
    if (frame_) lifecycle_.settings().search.unitKind = frame_->view().reader().bars->searchKind();
    // The picture dropped as the page's background, kept as the "OUTIMG" setting.
    if (frame_) {
      std::u16string& dropped = lifecycle_.settings().look.droppedPicture;
      dropped = frame_->view().layers().DroppedBackgroundToKeep(dropped);
    }
    lifecycle_.Close();
  });
  // Queued: the frame asks for its end from inside its own handlers.
  connect(frame_.get(), &CMainFrame::destroyRequested, this, &CImportApp::DestroyMainFrame, Qt::QueuedConnection);
  return {frame_.get(), &frame_->view().controller()};
}

void CImportApp::SetApplicationName(const std::u16string& name) {
  QCoreApplication::setApplicationName(QString::fromStdU16String(name));
}

void CImportApp::ShowAbout() {
  CAboutDlg about(frame_.get());
  about.exec();
}

void CImportApp::ShowPreferences() {
  if (!frame_) return;
  if (!preferences_) {
    preferences_ = new CPreferencesDlg(lifecycle_.settings(), lifecycle_.values(), SettingsPath(env_.programFolder),
                                       env_.messages, frame_.get());
    preferences_->setWindowFlag(Qt::Window);
    connect(preferences_, &CPreferencesDlg::applied, this, [this] {
      if (!frame_) return;
      // The page is set in the chosen faces and sizes, laid out again and repainted.
      PageController& page = frame_->view().controller();
      const Settings& settings = lifecycle_.settings();
      const PageGeometry geometry = PageGeometryFrom(settings);
      page.SetFaces(settings.text.face, settings.text.codeFace);
      page.SetTextSizes(geometry.textSize, geometry.codeSize);
      page.SetSpeakingRate(lifecycle_.settings().voice.rate);
      page.LayOutPage();
      page.Repaint();
    });
  }
  preferences_->Open(frame_->view().controller().PageFace());
}

void CImportApp::ShowSettingsWindow() {
  if (!frame_ || !settingsTarget_) return;
  CCorlorTagDlg& window = CCorlorTagDlg::ShowIn(settingsWindow_, lifecycle_.settings(), *settingsTarget_, frame_.get());
  if (window.tabs().count() == 1) {
    // The colour pages join the window once, beside the basic settings; they change the colours
    // in place and repaint the page (the frame outlives the window, its parent).
    const ColourPageServices services{[this] {
                                        if (!frame_) return;
                                        frame_->ApplyColours(colours_.current);
                                        frame_->view().controller().Repaint();
                                      },
                                      env_.clock, env_.messages, {}, {}};
    window.AddPage(new CCodeOnlyDlg(colours_, services), QStringLiteral("代码设置"));
    window.AddPage(new CCodeCorlorDlg(colours_, services), QStringLiteral("页面配色"));
  }
  for (int i = 0; i < window.tabs().count(); ++i) {
    if (auto* page = qobject_cast<ColourPageBase*>(window.tabs().widget(i))) page->Refresh();
  }
}

void CImportApp::DestroyMainFrame() {
  treeEpub_.reset();
  treePublish_.reset();
  treeSearch_.reset();
  frame_.reset();
  settingsTarget_.reset();
  QCoreApplication::quit();
}

}  // namespace zerrin
