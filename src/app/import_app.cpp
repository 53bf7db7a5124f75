#include "app/import_app.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/about_dlg.h"
#include "app/main_frame.h"
#include "app/preferences_dlg.h"
#include "codecolour/colour_file.h"
#include "view/widget/command_ids.h"
#include "view/widget/import_view.h"

namespace zerrin {
namespace {

ScreenGeometry PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect full = screen->geometry();
  return {full.width(), full.height(), screen->availableGeometry().height()};
}

}  // namespace

CImportApp::CImportApp() : lifecycle_(*this) {}

CImportApp::~CImportApp() = default;

bool CImportApp::InitInstance() { return lifecycle_.Start(PrimaryScreen()); }

int CImportApp::ExitInstance() { return lifecycle_.Exit(); }

void CImportApp::ReadColourSchemes() { LoadColourFile(); }

void CImportApp::WriteColourSchemes() { SaveColourFile(); }

ShellWindows CImportApp::CreateMainFrame() {
  frame_ = std::make_unique<CMainFrame>();
  connect(frame_.get(), &CMainFrame::closeRequested, this, [this] { lifecycle_.Close(); });
  // Queued: the frame asks for its end from inside its own handlers.
  connect(frame_.get(), &CMainFrame::destroyRequested, this, &CImportApp::DestroyMainFrame, Qt::QueuedConnection);
  connect(frame_.get(), &CMainFrame::applicationCommand, this, [this](int id) { OnCommand(id); });
  return {frame_.get(), &frame_->view()};
}

void CImportApp::SetApplicationName(const std::u16string& name) {
  QCoreApplication::setApplicationName(QString::fromStdU16String(name));
}

bool CImportApp::OnCommand(int id) {
  switch (id) {
    case command::kAbout: {
      CAboutDlg about(frame_.get());
      about.exec();
      return true;
    }
    case command::kPreferences:
      ShowPreferences();
      return true;
    default:
      return false;
  }
}

void CImportApp::ShowPreferences() {
  if (!frame_) return;
  if (!preferences_) {
    preferences_ = new CPreferencesDlg(lifecycle_.settings(), lifecycle_.values(), frame_.get());
    preferences_->setWindowFlag(Qt::Window);
    connect(preferences_, &CPreferencesDlg::applied, this, [this] {
      if (!frame_) return;
      const TextSettings& text = lifecycle_.settings().text;
      frame_->view().ApplyTextSizes(text.TextSize, text.CodeSize);
      frame_->view().LayOutPage();
      frame_->view().Repaint();
    });
  }
  // The current page's face is the chapter face until chapters carry their own.
  preferences_->Open(lifecycle_.settings().text.FontName);
}

void CImportApp::DestroyMainFrame() {
  frame_.reset();
  QCoreApplication::quit();
}

}  // namespace zerrin
