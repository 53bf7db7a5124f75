#pragma once
// CPreferencesDlg: the preferences dialog (command 33408), modeless, created on first use and
// then only shown again. A form over the settings and the process-wide values, which must
// outlive it; applying and the password change are the functions of preferences.h.

#include <QDialog>
#include <string>

#include "app/preferences.h"
#include "platform/message_box.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zerrin {

class CPreferencesDlg final : public QDialog {
  Q_OBJECT

 public:
  // `settings`, `values` and `messages` must outlive the dialog; applying writes to the
  // settings file at `settingsPath`.
  CPreferencesDlg(Settings& settings, ProcessValues& values, std::u16string settingsPath, MessageBox& messages,
                  QWidget* parent = nullptr);

  // Fills the form from the current values, `pageFace` being the face of the current page's
  // text, and shows the dialog.
  void Open(std::u16string_view pageFace);

  // What the form holds now.
  PreferencesForm form() const;

  // The list of chapter faces.
  QComboBox& chapterFace() const { return *face_; }
  // The password fields and their button, for the change of the lock password.
  QLineEdit& oldPassword() const { return *oldPassword_; }
  QLineEdit& newPassword() const { return *newPassword_; }
  QLineEdit& repeatedPassword() const { return *repeated_; }

 signals:
  // The dialog was applied: the page is to be set in the chosen face and size again.
  void applied();

 public slots:
  void accept() override;
  void ChangePassword();

 private:
  Settings& settings_;
  ProcessValues& values_;
  const std::u16string settingsPath_;
  MessageBox& messages_;
  int openingRemarks_ = 0;  // kept as opened unless the check box is toggled
  PreferencesForm opened_;

  QSpinBox* const textSize_;
  QSpinBox* const codeSize_;
  QComboBox* const face_;
  QComboBox* const codeFace_;
  QCheckBox* const remarks_;
  QLineEdit* const displayName_;
  QSpinBox* const speakingRate_;
  QLabel* const voiceAndTopic_;
  QLineEdit* const oldPassword_;
  QLineEdit* const newPassword_;
  QLineEdit* const repeated_;
};

}  // namespace zerrin
