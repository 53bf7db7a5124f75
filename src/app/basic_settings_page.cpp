/*
 * Qt controls over the basic-settings model. The constructor builds spin boxes, face lists, a
 * thumbnail list of backgrounds and a check box, and connects each control's change signal to
 * Change. Change reopens a form from the current settings, makes the one edit, applies it through
 * ApplyBasicSettings and puts the applied form back into the controls. ShowForm and the list
 * builders block signals, so filling the controls never feeds back into Change. Refresh rebuilds
 * both face lists before showing the form, and decodes background thumbnails only when the
 * target's set of paths has changed.
 */
#include "app/basic_settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>

namespace zerrin {
namespace {

// Icon size of the background list; the grid and the list's minimum size are worked out from it.
constexpr QSize kThumbnail(72, 78);  // the default set's pictures are 1000 x 1080

QString ToQ(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// A small picture of the background at `path`; decoded at the small size, so a list of large
// JPEGs opens quickly. Null when the file cannot be read.
QPixmap Thumbnail(const QString& path) {
  QImageReader reader(path);
  const QSize full = reader.size();
  // When the reader reports no size before decoding, the picture is read at full size. Otherwise
  // it is decoded to fit inside the thumbnail box, keeping its shape.
  if (full.isValid()) reader.setScaledSize(full.scaled(kThumbnail, Qt::KeepAspectRatio));
  return QPixmap::fromImage(reader.read());
}

QSpinBox* SizeBox(int minimum, int maximum, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  // The box accepts no value outside the model's limits, so a value typed in is already within
  // range when Change sees it.
  box->setRange(minimum, maximum);
  box->setSuffix(QStringLiteral(" 像素"));
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // a number needs no full row
  // Typed digits apply on Enter or when the box loses focus, not once per digit: every change
  // lays the chapter out again.
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

CBasicSettingsPage::CBasicSettingsPage(Settings& settings, BasicSettingsTarget& target, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      target_(target),
      textSize_(SizeBox(kMinTextSize, kMaxTextSize, this)),
      codeSize_(SizeBox(kMinCodeSize, kMaxCodeSize, this)),
      lineSpacing_(SizeBox(kMinLineSpacing, kMaxLineSpacing, this)),
      face_(new QComboBox(this)),
      codeFace_(new QComboBox(this)),
      backgrounds_(new QListWidget(this)),
      scoreAnimation_(new QCheckBox(QStringLiteral("分数动画"), this)) {
  // The installed families are gathered once, at construction; every Refresh reuses them.
  for (const QString& family : QFontDatabase::families()) installedFaces_.push_back(family.toStdU16String());

  backgrounds_->setViewMode(QListView::IconMode);
  backgrounds_->setMovement(QListView::Static);
  backgrounds_->setResizeMode(QListView::Adjust);
  backgrounds_->setIconSize(kThumbnail);
  backgrounds_->setGridSize(kThumbnail + QSize(24, 30));
  backgrounds_->setSpacing(4);
  // Room for four icons across and two down: 4 × (72 + 32) = 416 by 2 × (78 + 38) = 232 pixels.
  backgrounds_->setMinimumSize(4 * (kThumbnail.width() + 32), 2 * (kThumbnail.height() + 38));

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("正文字号"), textSize_);
  form->addRow(QStringLiteral("代码字号"), codeSize_);
  form->addRow(QStringLiteral("行距"), lineSpacing_);
  form->addRow(QStringLiteral("正文字体"), face_);
  form->addRow(QStringLiteral("代码字体"), codeFace_);
  form->addRow(QStringLiteral("背景图片"), backgrounds_);
  form->addRow(QString(), scoreAnimation_);

  // With keyboard tracking off, this fires on an arrow step, on Enter or on loss of focus, and
  // each time it lays the chapter out again.
  connect(textSize_, &QSpinBox::valueChanged, this, [this](int size) {
    Change([size](BasicSettingsForm& form) { form.textSize = size; });
  });
  connect(codeSize_, &QSpinBox::valueChanged, this, [this](int size) {
    Change([size](BasicSettingsForm& form) { form.codeSize = size; });
  });
  connect(lineSpacing_, &QSpinBox::valueChanged, this, [this](int pixels) {
    Change([pixels](BasicSettingsForm& form) { form.lineSpacing = pixels; });
  });
  // Clearing and refilling the list would fire this signal, but ListFaces blocks it, so only a
  // choice made by the user applies a face.
  connect(face_, &QComboBox::currentTextChanged, this, [this](const QString& face) {
    // Capturing `face` by reference holds because Change runs the edit before returning.
    Change([&face](BasicSettingsForm& form) { form.face = face.toStdU16String(); });
  });
  connect(codeFace_, &QComboBox::currentTextChanged, this, [this](const QString& face) {
    Change([&face](BasicSettingsForm& form) { form.codeFace = face.toStdU16String(); });
  });
  connect(backgrounds_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 (no current item) is ignored, so the list never switches the background off.
    if (row >= 0) Change([row](BasicSettingsForm& form) { form.background = row; });
  });
  connect(scoreAnimation_, &QCheckBox::toggled, this, [this](bool on) {
    Change([on](BasicSettingsForm& form) { form.scoreAnimation = on; });
  });

  // The signals are already connected, but ShowForm blocks them while the first values go in, so
  // building the page changes no setting.
  Refresh();
}

void CBasicSettingsPage::Refresh() {
  const BasicSettingsForm form = OpenBasicSettings(settings_);
  // The lists are filled before ShowForm, because setCurrentText on these combo boxes can only
  // pick a face that is already listed.
  ListFaces(form);
  ListBackgrounds(target_.Backgrounds());
  ShowForm(form);
}

void CBasicSettingsPage::Change(const std::function<void(BasicSettingsForm&)>& edit) {
  BasicSettingsForm form = OpenBasicSettings(settings_);
  edit(form);
  // The applied form is shown, not the edited one, so a clamped size or the default face's listed
  // name appears in the controls.
  ShowForm(ApplyBasicSettings(form, settings_, target_));
}

void CBasicSettingsPage::ShowForm(const BasicSettingsForm& form) {
  // Each blocker holds its control silent until ShowForm returns.
  const QSignalBlocker blockText(textSize_), blockCode(codeSize_), blockSpacing(lineSpacing_), blockFace(face_),
      blockCodeFace(codeFace_), blockBackgrounds(backgrounds_), blockAnimation(scoreAnimation_);
  lineSpacing_->setValue(form.lineSpacing);
  textSize_->setValue(form.textSize);
  codeSize_->setValue(form.codeSize);
  face_->setCurrentText(ToQ(form.face));
  codeFace_->setCurrentText(ToQ(form.codeFace));
  backgrounds_->setCurrentRow(form.background);
  // setCurrentRow(-1) leaves no current row, and the selection is cleared as well, so no thumbnail
  // looks chosen.
  if (form.background < 0) backgrounds_->clearSelection();
  scoreAnimation_->setChecked(form.scoreAnimation);
}

void CBasicSettingsPage::ListFaces(const BasicSettingsForm& form) {
  QStringList choices;
  // The faces in use are passed along, so a stored face that is not installed is still listed and
  // can be shown as chosen.
  for (const std::u16string& face : FaceChoices(installedFaces_, {form.face, form.codeFace})) choices << ToQ(face);
  for (QComboBox* box : {face_, codeFace_}) {
    // Signals are blocked while the list is rebuilt, so the emptied list does not apply its
    // changed text as a face.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(choices);
  }
}

void CBasicSettingsPage::ListBackgrounds(std::vector<std::u16string> paths) {
  // The paths are compared with the set listed last; an unchanged set keeps its thumbnails.
  if (paths == backgroundPaths_) return;  // thumbnails are decoded once per set
  const QSignalBlocker block(backgrounds_);
  backgrounds_->clear();
  for (const std::u16string& path : paths) {
    auto* item = new QListWidgetItem(QIcon(Thumbnail(ToQ(path))), ToQ(BackgroundName(path)), backgrounds_);
    item->setToolTip(ToQ(path));
  }
  // The paths are recorded only after the list holds them, so the next comparison matches what is
  // on screen.
  backgroundPaths_ = std::move(paths);
}

}  // namespace zerrin
