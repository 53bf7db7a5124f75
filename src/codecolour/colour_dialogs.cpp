/*
 * Ties each colour button of the settings pages to a ColourSettings member and fills colours at
 * random. The code buttons are built at compile time by pairing colour_fields::kCode with
 * kCodeLabels index by index, so their order follows a code scheme's attribute order. The random
 * fillers write through the same member pointers.
 */
#include "codecolour/colour_dialogs.h"

#include <array>

#include "codecolour/colour_fields.h"

namespace zerrin {
namespace {

// What the code colours' buttons say, in the colour file's order of a code scheme.
constexpr const char16_t* kCodeLabels[] = {
    u"左边条", u"代码背景", u"代码文字", u"注释", u"小括号", u"大括号和等号", u"光标处小括号", u"光标处大括号",
    u"条件词", u"类型词", u"系统函数", u"自定义函数", u"变量", u"真假值", u"字符串", u"数字"};
// Adding a colour to kCode without a label here, or the reverse, fails to compile.
static_assert(std::size(kCodeLabels) == std::size(colour_fields::kCode));

// The buttons follow the colour file's order of a code scheme, so they are made from it.
constexpr auto kCodeButtons = [] {
  std::array<ColourButtonField, std::size(colour_fields::kCode)> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i] = ColourButtonField{colour_fields::kCode[i].name, colour_fields::kCode[i].setting, kCodeLabels[i]};
  return buttons;
}();

constexpr ColourButtonField kPageButtons[] = {{u"Bg", &ColourSettings::Bg, u"页面背景"},
                                              {u"Text", &ColourSettings::Text, u"正文"}};

}  // namespace

std::span<const ColourButtonField> CodeColourButtons() { return kCodeButtons; }
std::span<const ColourButtonField> PageColourButtons() { return kPageButtons; }

std::int32_t RandomColour(std::mt19937& random) {
  const std::int32_t red = static_cast<std::int32_t>(random() % 255);
  const std::int32_t green = static_cast<std::int32_t>(random() % 255);
  const std::int32_t blue = static_cast<std::int32_t>(random() % 255);
  // For example, red 10, green 20 and blue 30 give 0x001E140A.
  return red | (green << 8) | (blue << 16);
}

void RandomCodeColours(ColourSettings& colours, std::mt19937& random) {
  for (const ColourButtonField& button : kCodeButtons) colours.*button.setting = RandomColour(random);
  // These two lines must come after the loop, which also drew values for Fun and DFun; those draws
  // are discarded.
  colours.Fun = colours.TRUE;
  colours.DFun = colours.TRUE;
}

void RandomPageColours(ColourSettings& colours, std::mt19937& random) {
  colours.Bg = RandomColour(random);
  colours.Text = RandomColour(random);
}

void RandomCodeBackground(ColourSettings& colours, std::mt19937& random) {
  colours.CBg = RandomColour(random);
  colours.CText = RandomColour(random);
}

std::vector<std::u16string> SchemeNames(const std::vector<ColourScheme>& schemes) {
  std::vector<std::u16string> names;
  names.reserve(schemes.size());
  for (const ColourScheme& scheme : schemes) names.push_back(scheme.name);
  return names;
}

}  // namespace zerrin
