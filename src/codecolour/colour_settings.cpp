/*
 * Makes schemes from the current colours, applies a named scheme back to them, and stores a scheme
 * in a list. Code colours move field by field through colour_fields::kCode, while page schemes
 * carry only Bg and Text.
 */
#include "codecolour/colour_settings.h"

#include "codecolour/colour_fields.h"

namespace zerrin {

// The code colour fields of a page scheme stay 0.
ColourScheme PageSchemeFrom(const ColourSettings& colours, std::u16string_view name) {
  ColourScheme scheme;
  scheme.name = name;
  scheme.Bg = colours.Bg;
  scheme.Text = colours.Text;
  return scheme;
}

ColourScheme CodeSchemeFrom(const ColourSettings& colours, std::u16string_view name) {
  ColourScheme scheme;
  scheme.name = name;
  for (const auto& field : colour_fields::kCode) scheme.*field.scheme = colours.*field.setting;
  return scheme;
}

namespace {

// The search is linear and returns the first exact match, so of two same-named schemes read from a
// file, only the earlier can be selected.
const ColourScheme* FindScheme(const std::vector<ColourScheme>& list, std::u16string_view name) {
  for (const ColourScheme& scheme : list) {
    if (scheme.name == name) return &scheme;
  }
  return nullptr;
}

}  // namespace

bool SelectPageScheme(ColourState& state, std::u16string_view name) {
  const ColourScheme* scheme = FindScheme(state.PageSchemes, name);
  if (!scheme) return false;
  state.current.Bg = scheme->Bg;
  state.current.Text = scheme->Text;
  return true;
}

bool SelectCodeScheme(ColourState& state, std::u16string_view name) {
  const ColourScheme* scheme = FindScheme(state.CodeSchemes, name);
  if (!scheme) return false;
  for (const auto& field : colour_fields::kCode) state.current.*field.setting = scheme->*field.scheme;
  return true;
}

// Only the first scheme with the same name is asked about. Answering No returns at once without
// looking further.
SchemeStored StoreScheme(std::vector<ColourScheme>& list, const ColourScheme& scheme, MessageBox& ask) {
  if (scheme.name.empty()) return SchemeStored::Unchanged;
  for (ColourScheme& existing : list) {
    if (existing.name != scheme.name) continue;
    if (ask.Show(u"有重名配色方案，是否将其替换", u"Zerrin", MessageButtons::YesNo) != MessageAnswer::Yes) {
      return SchemeStored::Unchanged;
    }
    // The whole scheme is overwritten, and its name stays the same since the names matched.
    existing = scheme;
    return SchemeStored::Replaced;
  }
  list.push_back(scheme);
  return SchemeStored::Added;
}

}  // namespace zerrin
