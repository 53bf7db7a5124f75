#pragma once
// The colours of the page and of code, the two switches of the HTML export, and the saved
// colour schemes. The application owns one ColourState for the whole run: it is read from
// "control/Color.xml" at start-up, read and changed by the page renderer, the code colouriser,
// the HTML export and the colour dialogs (each handed it by reference), and written back at
// exit. All of that happens on the interface thread.
//
// Colours are 0x00BBGGRR values (red in the low byte) held as signed 32-bit integers. Each
// setting is named after the attribute that stores it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"

namespace zerrin {

struct ColourSettings {
  std::int32_t Bg = 0x00FFFFFF;          // page background
  std::int32_t Text = 0;                 // page text
  std::int32_t DrawBg = 1;               // 1: paint CBg behind code blocks
  std::int32_t Left = 0x009BE964;        // strip at the left of a code block
  std::int32_t CBg = 0;                  // code background
  std::int32_t CText = 0x00FFFF00;       // plain code text and include lines
  std::int32_t Zhuwen = 0x0000FFFF;      // comments
  std::int32_t Xiaokuohao = 0x00FF00FF;  // round brackets
  std::int32_t Dakuohao = 0x00FF00FF;    // braces and '='
  std::int32_t CurInXiao = 0x006FD39B;   // behind the bracket pair around the caret
  std::int32_t CurInDa = 0x0099FFCC;     // behind the brace pair around the caret
  std::int32_t Control = 0x0000FF00;     // condition words
  std::int32_t Int = 0x00C8C880;         // key (type) words
  std::int32_t Fun = 0x00C89B00;         // system functions
  std::int32_t DFun = 0x007A7AFF;        // the user's own functions
  std::int32_t Var = 0x0032FE2F;         // variables
  std::int32_t TRUE = 0x00FF00FF;        // boolean words
  std::int32_t Yinhao = 0x00FFFF00;      // quoted strings
  std::int32_t Digit = 0x00FF0000;       // numbers
  std::int32_t CodePubMode = 0;          // 3: inline styles; otherwise a style sheet
  std::int32_t CodeHtmlMode = 0;         // 0: the current code block; 1: the whole chapter
  // Written to the colour file but never read from it (the settings file owns it).
  std::int32_t CodeSize = 22;

  bool operator==(const ColourSettings&) const = default;
};

// One saved scheme. A page scheme uses its name, Bg and Text; a code scheme its name and the
// sixteen code colours.
struct ColourScheme {
  std::u16string name;
  std::int32_t CBg = 0, CText = 0, Zhuwen = 0, Xiaokuohao = 0, Dakuohao = 0, CurInXiao = 0, CurInDa = 0;
  std::int32_t Left = 0;
  std::int32_t Control = 0, Int = 0, Fun = 0, DFun = 0, Var = 0, TRUE = 0, Yinhao = 0, Digit = 0;
  std::int32_t Bg = 0, Text = 0;

  bool operator==(const ColourScheme&) const = default;
};

struct ColourState {
  ColourSettings current;
  std::vector<ColourScheme> PageSchemes;  // insertion order; names may repeat in a file
  std::vector<ColourScheme> CodeSchemes;

  bool operator==(const ColourState&) const = default;
};

// Schemes holding the current colours under `name`.
ColourScheme PageSchemeFrom(const ColourSettings& colours, std::u16string_view name);
ColourScheme CodeSchemeFrom(const ColourSettings& colours, std::u16string_view name);

// Copies the colours of the first scheme named exactly `name` (case-sensitive) into
// `colours`: Bg and Text for a page scheme, the sixteen code colours for a code scheme.
// False, and nothing changes, when there is none.
bool SelectPageScheme(ColourState& state, std::u16string_view name);
bool SelectCodeScheme(ColourState& state, std::u16string_view name);

enum class SchemeStored { Added, Replaced, Unchanged };

// Saving a scheme from a colour dialog: an empty name does nothing; a new name is appended;
// a name already in `list` asks "有重名配色方案，是否将其替换" (Yes/No) through `ask`, and Yes
// gives the first scheme of that name the colours of `scheme`. Nothing is written to disk.
SchemeStored StoreScheme(std::vector<ColourScheme>& list, const ColourScheme& scheme, MessageBox& ask);

}  // namespace zerrin
