#include "codecolour/colour_dialogs.h"

#include "codecolour/colour_fields.h"

namespace zerrin {
namespace {

constexpr ColourButtonField kCodeButtons[] = {
    {u"Left", &ColourSettings::Left},           {u"CBg", &ColourSettings::CBg},
    {u"CText", &ColourSettings::CText},         {u"Zhuwen", &ColourSettings::Zhuwen},
    {u"Xiaokuohao", &ColourSettings::Xiaokuohao}, {u"Dakuohao", &ColourSettings::Dakuohao},
    {u"CurInXiao", &ColourSettings::CurInXiao}, {u"CurInDa", &ColourSettings::CurInDa},
    {u"Control", &ColourSettings::Control},     {u"Int", &ColourSettings::Int},
    {u"Fun", &ColourSettings::Fun},             {u"DFun", &ColourSettings::DFun},
    {u"Var", &ColourSettings::Var},             {u"TRUE", &ColourSettings::TRUE},
    {u"Yinhao", &ColourSettings::Yinhao},       {u"Digit", &ColourSettings::Digit},
};

constexpr ColourButtonField kPageButtons[] = {{u"Bg", &ColourSettings::Bg}, {u"Text", &ColourSettings::Text}};

// The buttons follow the colour file's order of a code scheme.
static_assert(std::size(kCodeButtons) == std::size(colour_fields::kCode));

}  // namespace

std::span<const ColourButtonField> CodeColourButtons() { return kCodeButtons; }
std::span<const ColourButtonField> PageColourButtons() { return kPageButtons; }

std::int32_t RandomColour(std::mt19937& random) {
  const std::int32_t red = static_cast<std::int32_t>(random() % 255);
  const std::int32_t green = static_cast<std::int32_t>(random() % 255);
  const std::int32_t blue = static_cast<std::int32_t>(random() % 255);
  return red | (green << 8) | (blue << 16);
}

void RandomCodeColours(ColourSettings& colours, std::mt19937& random) {
  for (const ColourButtonField& button : kCodeButtons) colours.*button.setting = RandomColour(random);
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
