/*
 * Lays the preferences out as widgets over a PreferencesForm. Open fills them from OpenPreferences
 * and shows the dialog, and form() reads them back over the opened values. OK hides the dialog,
 * hands form() to ApplyPreferences and then emits applied, while the password button runs
 * ChangeLockPassword on its own and shows the outcome's message.
 */
#include "app/preferences_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zerrin {
namespace {

// "默认" first, then the faces chapters name, then every installed family.
QStringList FaceChoices() {
  QStringList faces = {QString::fromStdU16String(kDefaultFace), QStringLiteral("楷体"), QStringLiteral("宋体"),
                       QStringLiteral("隶书"), QStringLiteral("Monaco")};
  // Installed families that repeat a name already listed are skipped, so the first five entries
  // keep their order.
  for (const QString& family : QFontDatabase::families())
    if (!faces.contains(family)) faces << family;
  return faces;
}

// Selects `face` when the list holds it; otherwise leaves no choice (an empty face).
void SelectFace(QComboBox& box, std::u16string_view face) {
  // findText gives -1 for a face the list lacks, and index -1 clears the selection so the
  // placeholder shows.
  box.setCurrentIndex(box.findText(QString::fromStdU16String(std::u16string(face))));
}

QLineEdit* PasswordEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

}  // namespace

// Every widget is parented to the dialog, which owns and deletes them.
CPreferencesDlg::CPreferencesDlg(Settings& settings, ProcessValues& values, std::u16string settingsPath,
                                 MessageBox& messages, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      values_(values),
      settingsPath_(std::move(settingsPath)),
      messages_(messages),
      textSize_(new QSpinBox(this)),
      codeSize_(new QSpinBox(this)),
      face_(new QComboBox(this)),
      codeFace_(new QComboBox(this)),
      remarks_(new QCheckBox(QStringLiteral("开头白"), this)),
      displayName_(new QLineEdit(this)),
      speakingRate_(new QSpinBox(this)),
      voiceAndTopic_(new QLabel(this)),
      oldPassword_(PasswordEdit(this)),
      newPassword_(PasswordEdit(this)),
      repeated_(PasswordEdit(this)) {
  setWindowTitle(QStringLiteral("首选项"));
  textSize_->setRange(1, 500);
  codeSize_->setRange(1, 500);
  const QStringList faces = FaceChoices();
  face_->addItems(faces);
  codeFace_->addItems(faces);
  // The placeholder shows while no face is selected, and form() reads that back as an empty face.
  face_->setPlaceholderText(QStringLiteral("（未选）"));
  codeFace_->setPlaceholderText(QStringLiteral("（未选）"));
  connect(remarks_, &QCheckBox::toggled, this, [this](bool on) { openingRemarks_ = on ? 1 : 0; });

  auto* page = new QFormLayout;
  page->addRow(QStringLiteral("正文字号"), textSize_);
  page->addRow(QStringLiteral("代码字号"), codeSize_);
  page->addRow(QStringLiteral("正文字体"), face_);
  page->addRow(QStringLiteral("代码字体"), codeFace_);
  page->addRow(QString(), remarks_);
  page->addRow(QStringLiteral("窗口名称"), displayName_);
  speakingRate_->setRange(-10, 10);
  page->addRow(QStringLiteral("朗读语速"), speakingRate_);
  page->addRow(QString(), voiceAndTopic_);

  auto* passwordBox = new QGroupBox(QStringLiteral("密码"), this);
  auto* password = new QFormLayout(passwordBox);
  password->addRow(QStringLiteral("原密码"), oldPassword_);
  password->addRow(QStringLiteral("新密码"), newPassword_);
  password->addRow(QStringLiteral("再输一次"), repeated_);
  auto* change = new QPushButton(QStringLiteral("修改密码"), passwordBox);
  password->addRow(QString(), change);
  connect(change, &QPushButton::clicked, this, &CPreferencesDlg::ChangePassword);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPreferencesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(page);
  layout->addWidget(passwordBox);
  layout->addWidget(buttons);
}

void CPreferencesDlg::Open(std::u16string_view pageFace) {
  // opened_ is kept so that form() passes voice and topic, which the dialog only shows, back
  // unchanged.
  opened_ = OpenPreferences(settings_, values_, pageFace);
  textSize_->setValue(opened_.textSize);
  codeSize_->setValue(opened_.codeSize);
  SelectFace(*face_, opened_.face);
  SelectFace(*codeFace_, opened_.codeFace);
  {
    // Showing the value is not choosing one: a stored -1 stays unless the box is toggled.
    const QSignalBlocker block(remarks_);
    remarks_->setChecked(opened_.openingRemarks > 0);
  }
  openingRemarks_ = opened_.openingRemarks;
  displayName_->setText(QString::fromStdU16String(opened_.displayName));
  speakingRate_->setValue(opened_.speakingRate);
  voiceAndTopic_->setText(QStringLiteral("语音 %1　开头白：%2")
                              .arg(opened_.voice)
                              .arg(QString::fromStdU16String(opened_.topic)));
  // The password fields start empty on every opening.
  oldPassword_->clear();
  newPassword_->clear();
  repeated_->clear();
  show();
  raise();
  activateWindow();
}

PreferencesForm CPreferencesDlg::form() const {
  PreferencesForm form = opened_;
  form.textSize = textSize_->value();
  form.codeSize = codeSize_->value();
  // Index -1 gives an empty face, which ApplyPreferences leaves unapplied.
  form.face = face_->currentIndex() < 0 ? std::u16string() : face_->currentText().toStdU16String();
  form.codeFace = codeFace_->currentIndex() < 0 ? std::u16string() : codeFace_->currentText().toStdU16String();
  form.openingRemarks = openingRemarks_;
  form.displayName = displayName_->text().toStdU16String();
  form.speakingRate = speakingRate_->value();
  return form;
}

void CPreferencesDlg::accept() {
  // The dialog hides before applying, and applied is emitted only after memory and the file hold
  // the new values, so its receivers read them.
  hide();
  ApplyPreferences(form(), settings_, values_, settingsPath_);
  emit applied();
  // QDialog::accept is not called, so accepted and finished are not emitted; applied is the signal
  // of this dialog's OK.
  setResult(QDialog::Accepted);
}

void CPreferencesDlg::ChangePassword() {
  // The password change is separate from OK: it takes effect at once, and Cancel does not undo it.
  const PasswordChange outcome =
      ChangeLockPassword(values_, oldPassword_->text().toStdU16String(), newPassword_->text().toStdU16String(),
                         repeated_->text().toStdU16String(), settingsPath_);
  // Every outcome, success included, is told through the message box.
  Tell(messages_, PasswordChangeMessage(outcome));
}

}  // namespace zerrin
