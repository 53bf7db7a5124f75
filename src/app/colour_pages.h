#pragma once
// The colour pages of the settings window: CCodeOnlyDlg ("代码设置", the sixteen code colours,
// the background switch and the two HTML export switches) and CCodeCorlorDlg (the page's
// background and text). Each change goes into the colour settings at once and the page is
// repainted; the scheme lists are those of the colour file, written at exit. The logic lives in
// codecolour/colour_dialogs.h and colour_settings.h; these are forms over it.

#include <QWidget>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "codecolour/colour_dialogs.h"
#include "codecolour/colour_settings.h"

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace zerrin {

class Clock;
class MessageBox;

// What a colour page needs beyond the colours: the repaint of the page, the clock that seeds
// random colours, the message box of the replace question. Tests replace the two choosers.
struct ColourPageServices {
  std::function<void()> repaint;
  Clock& clock;
  MessageBox& messages;
  // Asks for a colour starting from `current`; none when cancelled. Default: the colour dialog.
  std::function<std::optional<std::int32_t>(std::int32_t current)> chooseColour;
  // Asks for a scheme name (CCodeCorlorNameDlg); none when cancelled. Default: a text dialog.
  std::function<std::optional<std::u16string>()> askSchemeName;
};

// The controls both pages share: colour buttons over settings, a scheme list, save.
class ColourPageBase : public QWidget {
  Q_OBJECT
 public:
  // Shows the current colours and scheme names; changes nothing.
  virtual void Refresh();
  QPushButton& colourButton(std::size_t index) const { return *buttons_.at(index); }
  std::size_t colourButtonCount() const { return buttons_.size(); }
  QListWidget& schemes() const { return *schemes_; }
  QPushButton& saveScheme() const { return *save_; }

 protected:
  ColourPageBase(ColourState& state, ColourPageServices services, std::span<const ColourButtonField> fields,
                 bool codeSchemes, QWidget* parent);
  // A change of the colours: buttons shown again, the page repainted.
  void Changed();
  std::mt19937 SeededRandom() const;

  ColourState& state_;
  ColourPageServices services_;

 private:
  void Choose(std::size_t index);
  void SelectScheme(const QString& name);
  void SaveScheme();
  std::vector<ColourScheme>& List() const;

  std::span<const ColourButtonField> fields_;
  bool codeSchemes_;
  std::vector<QPushButton*> buttons_;
  QListWidget* const schemes_;
  QPushButton* const save_;
};

class CCodeOnlyDlg final : public ColourPageBase {
  Q_OBJECT
 public:
  CCodeOnlyDlg(ColourState& state, ColourPageServices services, QWidget* parent = nullptr);
  void Refresh() override;
  QCheckBox& drawBackground() const { return *drawBg_; }
  QButtonGroup& pubMode() const { return *pubMode_; }
  QButtonGroup& htmlMode() const { return *htmlMode_; }
  QPushButton& randomColours() const { return *random_; }

 private:
  QCheckBox* const drawBg_;
  QButtonGroup* const pubMode_;
  QButtonGroup* const htmlMode_;
  QPushButton* const random_;
};

class CCodeCorlorDlg final : public ColourPageBase {
  Q_OBJECT
 public:
  CCodeCorlorDlg(ColourState& state, ColourPageServices services, QWidget* parent = nullptr);
  QPushButton& randomPage() const { return *randomPage_; }
  QPushButton& randomCode() const { return *randomCode_; }

 private:
  QPushButton* const randomPage_;
  QPushButton* const randomCode_;
};

}  // namespace zerrin
