#pragma once
// What the two colour pages of the settings window do to the colours, apart from their
// controls: which setting each colour button stands for, random colours, and the scheme lists.
// The pages change the settings in place (the page view reads them on every paint) and then
// ask the page to repaint.

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "codecolour/colour_settings.h"

namespace zerrin {

struct ColourButtonField {
  const char16_t* name;                    // the setting's name in the colour file
  std::int32_t ColourSettings::*setting;
  const char16_t* label = u"";             // what its button says
};

// The sixteen code colours in button order: Left, CBg, CText, Zhuwen, Xiaokuohao, Dakuohao,
// CurInXiao, CurInDa, Control, Int, Fun, DFun, Var, TRUE, Yinhao, Digit.
std::span<const ColourButtonField> CodeColourButtons();
// The page's two: Bg, Text.
std::span<const ColourButtonField> PageColourButtons();

// A random colour: red, then green, then blue, each drawn as random() % 255 (0 to 254).
std::int32_t RandomColour(std::mt19937& random);

// Sixteen random colours into the code colours in button order; then Fun and DFun both take
// the colour drawn for TRUE.
void RandomCodeColours(ColourSettings& colours, std::mt19937& random);
// Two random colours into Bg and Text.
void RandomPageColours(ColourSettings& colours, std::mt19937& random);
// Two random colours into CBg and CText.
void RandomCodeBackground(ColourSettings& colours, std::mt19937& random);

// The names a scheme list box shows, in list order.
std::vector<std::u16string> SchemeNames(const std::vector<ColourScheme>& schemes);

}  // namespace zerrin
