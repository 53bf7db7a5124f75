#pragma once
// CBasicSettingsPage: the tab "基本设置" of the settings window. A form over the settings whose
// every change is applied at once through ApplyBasicSettings (basic_settings.h): the page on
// display follows as the user turns a spin box or picks a face or a background.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/basic_settings.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QSpinBox;

namespace zerrin {

class CBasicSettingsPage final : public QWidget {
  Q_OBJECT

 public:
  // `settings` and `target` must outlive the page.
  CBasicSettingsPage(Settings& settings, BasicSettingsTarget& target, QWidget* parent = nullptr);

  // Shows the current settings and the target's background set; changes nothing.
  void Refresh();

  // The controls, for the window's tests.
  QSpinBox& textSize() const { return *textSize_; }
  QSpinBox& codeSize() const { return *codeSize_; }
  QSpinBox& lineSpacing() const { return *lineSpacing_; }
  QComboBox& face() const { return *face_; }
  QComboBox& codeFace() const { return *codeFace_; }
  QListWidget& backgrounds() const { return *backgrounds_; }
  QCheckBox& scoreAnimation() const { return *scoreAnimation_; }

 private:
  // Applies the current settings with the one change `edit` makes, so values another window
  // changed meanwhile are not put back from this page's stale controls.
  void Change(const std::function<void(BasicSettingsForm&)>& edit);
  // Puts `form` into the controls without applying anything.
  void ShowForm(const BasicSettingsForm& form);
  void ListFaces(const BasicSettingsForm& form);
  void ListBackgrounds(std::vector<std::u16string> paths);

  Settings& settings_;
  BasicSettingsTarget& target_;
  std::vector<std::u16string> installedFaces_;
  std::vector<std::u16string> backgroundPaths_;  // as listed

  QSpinBox* const textSize_;
  QSpinBox* const codeSize_;
  QSpinBox* const lineSpacing_;
  QComboBox* const face_;
  QComboBox* const codeFace_;
  QListWidget* const backgrounds_;
  QCheckBox* const scoreAnimation_;
};

}  // namespace zerrin
