/*
 * Pairs each colour-file attribute name with the member that stores it, so the reader, the writer,
 * scheme copying and the buttons all loop over one list instead of naming each field. kPage covers
 * the 22 attributes of the Page element in write order. kCode covers the sixteen code colours and
 * gives each a member in both ColourSettings and ColourScheme. This lets a scheme be copied to and
 * from the current settings with one loop. The order of kCode fixes the attribute order of a
 * CodeCorlor element and the order of the code buttons.
 */
#pragma once
// The attribute names of the colour file with the fields they store, in file order. Internal
// to codecolour/.

#include <cstdint>

#include "codecolour/colour_settings.h"

namespace zerrin::colour_fields {

// The member is applied as settings.*member, so a name and its field cannot drift apart.
struct SettingField {
  const char16_t* name;
  std::int32_t ColourSettings::*member;
};

// The attributes of Page, in the order they are written.
inline constexpr SettingField kPage[] = {
    {u"CodeSize", &ColourSettings::CodeSize},     {u"Bg", &ColourSettings::Bg},
    {u"DrawBg", &ColourSettings::DrawBg},         {u"Text", &ColourSettings::Text},
    {u"Left", &ColourSettings::Left},             {u"CBg", &ColourSettings::CBg},
    {u"CText", &ColourSettings::CText},           {u"Zhuwen", &ColourSettings::Zhuwen},
    {u"Xiaokuohao", &ColourSettings::Xiaokuohao}, {u"Dakuohao", &ColourSettings::Dakuohao},
    {u"CurInXiao", &ColourSettings::CurInXiao},   {u"CurInDa", &ColourSettings::CurInDa},
    {u"Control", &ColourSettings::Control},       {u"Int", &ColourSettings::Int},
    {u"Fun", &ColourSettings::Fun},               {u"DFun", &ColourSettings::DFun},
    {u"Var", &ColourSettings::Var},               {u"TRUE", &ColourSettings::TRUE},
    {u"Yinhao", &ColourSettings::Yinhao},         {u"Digit", &ColourSettings::Digit},
    {u"CodeHtmlMode", &ColourSettings::CodeHtmlMode}, {u"CodePubMode", &ColourSettings::CodePubMode},
};

// The setting and scheme members of one entry must name the same colour, because copying a scheme
// in either direction pairs them entry by entry.
struct CodeColour {
  const char16_t* name;
  std::int32_t ColourSettings::*setting;
  std::int32_t ColourScheme::*scheme;
};

// The sixteen code colours, in the order of a CodeCorlor element.
inline constexpr CodeColour kCode[] = {
    {u"Left", &ColourSettings::Left, &ColourScheme::Left},
    {u"CBg", &ColourSettings::CBg, &ColourScheme::CBg},
    {u"CText", &ColourSettings::CText, &ColourScheme::CText},
    {u"Zhuwen", &ColourSettings::Zhuwen, &ColourScheme::Zhuwen},
    {u"Xiaokuohao", &ColourSettings::Xiaokuohao, &ColourScheme::Xiaokuohao},
    {u"Dakuohao", &ColourSettings::Dakuohao, &ColourScheme::Dakuohao},
    {u"CurInXiao", &ColourSettings::CurInXiao, &ColourScheme::CurInXiao},
    {u"CurInDa", &ColourSettings::CurInDa, &ColourScheme::CurInDa},
    {u"Control", &ColourSettings::Control, &ColourScheme::Control},
    {u"Int", &ColourSettings::Int, &ColourScheme::Int},
    {u"Fun", &ColourSettings::Fun, &ColourScheme::Fun},
    {u"DFun", &ColourSettings::DFun, &ColourScheme::DFun},
    {u"Var", &ColourSettings::Var, &ColourScheme::Var},
    {u"TRUE", &ColourSettings::TRUE, &ColourScheme::TRUE},
    {u"Yinhao", &ColourSettings::Yinhao, &ColourScheme::Yinhao},
    {u"Digit", &ColourSettings::Digit, &ColourScheme::Digit},
};

}  // namespace zerrin::colour_fields
