/*
 * Colour pages of the settings window. ColourPageBase lays out one swatch button per field in a
 * two-column grid, next to a list of saved schemes and a save button. Each field reaches its
 * colour in state_.current through a pointer to member. Choosing a colour, selecting a scheme or
 * drawing random colours changes state_.current, and Changed then repaints the swatches and calls
 * the repaint service. CCodeOnlyDlg works on the code schemes and adds drawing and export options;
 * CCodeCorlorDlg works on the page schemes and adds two random buttons. Each subclass inserts its
 * column of options between the grid and the scheme column.
 */
#include "app/colour_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/clock.h"

namespace zerrin {
namespace {

// Colours are held with red in the low byte, then green, then blue: 0x0000FF is pure red.
QColor ToColor(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::int32_t FromColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void ShowSwatch(QPushButton& button, std::int32_t colour) {
  const QColor c = ToColor(colour);
  // The label is black on a light swatch and white on a dark one, so it stays readable.
  const QColor text = c.lightness() > 128 ? Qt::black : Qt::white;
  button.setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(c.name(), text.name()));
}

// Only services left empty are filled in. The Qt dialogs are parented to the page.
ColourPageServices WithDefaults(ColourPageServices services, QWidget* owner) {
  if (!services.chooseColour) {
    services.chooseColour = [owner](std::int32_t current) -> std::optional<std::int32_t> {
      const QColor chosen = QColorDialog::getColor(ToColor(current), owner);
      // An invalid colour means the dialog was cancelled, and the setting is left unchanged.
      if (!chosen.isValid()) return std::nullopt;
      return FromColor(chosen);
    };
  }
  if (!services.askSchemeName) {
    services.askSchemeName = [owner]() -> std::optional<std::u16string> {
      bool ok = false;
      const QString name = QInputDialog::getText(owner, QStringLiteral("配色方案名称"), QStringLiteral("名称："),
                                                 QLineEdit::Normal, QString(), &ok);
      // A cancelled dialog gives no name. An empty name is returned as it is, and SaveScheme
      // ignores it.
      if (!ok) return std::nullopt;
      return name.toStdU16String();
    };
  }
  return services;
}

}  // namespace

ColourPageBase::ColourPageBase(ColourState& state, ColourPageServices services,
                               std::span<const ColourButtonField> fields, bool codeSchemes, QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(WithDefaults(std::move(services), this)),
      fields_(fields),
      codeSchemes_(codeSchemes),
      schemes_(new QListWidget(this)),
      save_(new QPushButton(QStringLiteral("保存方案"), this)) {
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    auto* button = new QPushButton(QString::fromStdU16String(fields_[i].label), this);
    button->setToolTip(QString::fromStdU16String(fields_[i].name));
    button->setMinimumWidth(90);
    connect(button, &QPushButton::clicked, this, [this, i] { Choose(i); });
    // Fields fill the grid two to a row: field 5 goes to row 2, column 1.
    grid->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2));
    buttons_.push_back(button);
  }
  layout->addLayout(grid);
  auto* side = new QVBoxLayout;
  side->addWidget(schemes_);
  side->addWidget(save_);
  layout->addLayout(side);
  // itemClicked rather than a change of current row, so clicking the scheme already selected
  // applies it again.
  connect(schemes_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { SelectScheme(item->text()); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveScheme(); });
}

std::vector<ColourScheme>& ColourPageBase::List() const {
  return codeSchemes_ ? state_.CodeSchemes : state_.PageSchemes;
}

void ColourPageBase::Refresh() {
  // Refresh rebuilds the scheme list in full; Changed only repaints the swatches.
  for (std::size_t i = 0; i < fields_.size(); ++i) ShowSwatch(*buttons_[i], state_.current.*fields_[i].setting);
  schemes_->clear();
  for (const std::u16string& name : SchemeNames(List())) schemes_->addItem(QString::fromStdU16String(name));
}

void ColourPageBase::Changed() {
  for (std::size_t i = 0; i < fields_.size(); ++i) ShowSwatch(*buttons_[i], state_.current.*fields_[i].setting);
  // The repaint service is optional.
  if (services_.repaint) services_.repaint();
}

std::mt19937 ColourPageBase::SeededRandom() const {
  // The seed is the wall-clock time in whole seconds, so two clicks within the same second draw
  // the same colours.
  return std::mt19937(static_cast<std::uint32_t>(services_.clock.WallSeconds()));
}

void ColourPageBase::Choose(std::size_t index) {
  std::int32_t& setting = state_.current.*fields_[index].setting;
  // The setting is written only when the chooser returns a colour.
  if (const std::optional<std::int32_t> chosen = services_.chooseColour(setting)) {
    setting = *chosen;
    Changed();
  }
}

void ColourPageBase::SelectScheme(const QString& name) {
  const bool selected = codeSchemes_ ? SelectCodeScheme(state_, name.toStdU16String())
                                     : SelectPageScheme(state_, name.toStdU16String());
  // Nothing is repainted when the selection function reports that no scheme was selected.
  if (selected) Changed();
}

void ColourPageBase::SaveScheme() {
  const std::optional<std::u16string> name = services_.askSchemeName();
  // A cancelled dialog or an empty name saves nothing.
  if (!name || name->empty()) return;
  const ColourScheme scheme = codeSchemes_ ? CodeSchemeFrom(state_.current, *name) : PageSchemeFrom(state_.current, *name);
  // A row is added only when StoreScheme reports Added; any other result leaves the list as it is.
  if (StoreScheme(List(), scheme, services_.messages) == SchemeStored::Added) {
    schemes_->addItem(QString::fromStdU16String(*name));
  }
}

CCodeOnlyDlg::CCodeOnlyDlg(ColourState& state, ColourPageServices services, QWidget* parent)
    : ColourPageBase(state, std::move(services), CodeColourButtons(), true, parent),
      drawBg_(new QCheckBox(QStringLiteral("绘制代码背景"), this)),
      pubMode_(new QButtonGroup(this)),
      htmlMode_(new QButtonGroup(this)),
      random_(new QPushButton(QStringLiteral("随机配色"), this)) {
  auto* options = new QVBoxLayout;
  options->addWidget(drawBg_);
  auto* pub = new QGroupBox(QStringLiteral("网页样式"), this);
  auto* pubLayout = new QVBoxLayout(pub);
  const QString pubNames[] = {QStringLiteral("样式表 0"), QStringLiteral("样式表 1"), QStringLiteral("样式表 2"),
                              QStringLiteral("内联样式")};
  // Button ids 0 to 3 are the values stored in CodePubMode.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(pubNames[i], pub);
    pubMode_->addButton(radio, i);
    pubLayout->addWidget(radio);
  }
  auto* html = new QGroupBox(QStringLiteral("导出范围"), this);
  auto* htmlLayout = new QVBoxLayout(html);
  const QString htmlNames[] = {QStringLiteral("当前代码块"), QStringLiteral("整章")};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(htmlNames[i], html);
    htmlMode_->addButton(radio, i);
    htmlLayout->addWidget(radio);
  }
  options->addWidget(pub);
  options->addWidget(html);
  options->addWidget(random_);
  options->addStretch();
  // Index 1 puts the options between the colour grid and the scheme column. The cast holds because
  // the base constructor set a QHBoxLayout on the page.
  static_cast<QHBoxLayout*>(layout())->insertLayout(1, options);

  connect(drawBg_, &QCheckBox::clicked, this, [this](bool on) {
    // Stored as 1 or 0, and Refresh checks the box only for 1.
    state_.current.DrawBg = on ? 1 : 0;
    Changed();
  });
  // The two export modes are stored without calling Changed, so choosing one does not repaint
  // anything.
  connect(pubMode_, &QButtonGroup::idClicked, this, [this](int id) { state_.current.CodePubMode = id; });
  connect(htmlMode_, &QButtonGroup::idClicked, this, [this](int id) { state_.current.CodeHtmlMode = id; });
  connect(random_, &QPushButton::clicked, this, [this] {
    std::mt19937 random = SeededRandom();
    RandomCodeColours(state_.current, random);
    Changed();
  });
}

void CCodeOnlyDlg::Refresh() {
  ColourPageBase::Refresh();
  drawBg_->setChecked(state_.current.DrawBg == 1);
  // A stored mode with no matching button leaves that group unchanged.
  if (QAbstractButton* b = pubMode_->button(state_.current.CodePubMode)) b->setChecked(true);
  if (QAbstractButton* b = htmlMode_->button(state_.current.CodeHtmlMode)) b->setChecked(true);
}

CCodeCorlorDlg::CCodeCorlorDlg(ColourState& state, ColourPageServices services, QWidget* parent)
    : ColourPageBase(state, std::move(services), PageColourButtons(), false, parent),
      randomPage_(new QPushButton(QStringLiteral("随机页面配色"), this)),
      randomCode_(new QPushButton(QStringLiteral("随机代码配色"), this)) {
  auto* options = new QVBoxLayout;
  options->addWidget(randomPage_);
  options->addWidget(randomCode_);
  options->addStretch();
  static_cast<QHBoxLayout*>(layout())->insertLayout(1, options);
  connect(randomPage_, &QPushButton::clicked, this, [this] {
    std::mt19937 random = SeededRandom();
    RandomPageColours(state_.current, random);
    Changed();
  });
  connect(randomCode_, &QPushButton::clicked, this, [this] {
    std::mt19937 random = SeededRandom();
    // This button changes only the code background, through RandomCodeBackground, and leaves the
    // other code colours alone.
    RandomCodeBackground(state_.current, random);
    Changed();
  });
}

}  // namespace zerrin
