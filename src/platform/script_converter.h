#pragma once
// Converting Chinese text from one script to another: traditional and simplified characters,
// and the regional forms of Taiwan and Hong Kong. The real converter is OpenCC's with its own
// dictionaries (platform/opencc_converter.h); tests may use a small table of their own.

#include <string>
#include <string_view>

namespace zerrin {

class ScriptConverter {
 public:
  virtual ~ScriptConverter() = default;
  // `text` in the target script. Characters the conversion does not know are kept as they are.
  // `text` holds whole characters (no lone surrogates) and no control characters other than line
  // feeds, which stay where they are (no phrase spans one).
  virtual std::u16string Convert(std::u16string_view text) const = 0;
};

// The conversions offered, by their usual short names: "t2s", "s2t", "s2tw", "tw2s", "s2hk",
// "hk2s" ("t" traditional, "s" simplified, "tw" Taiwan, "hk" Hong Kong).
inline constexpr std::string_view kScriptConversions[] = {"t2s", "s2t", "s2tw", "tw2s", "s2hk", "hk2s"};

inline bool IsScriptConversion(std::string_view name) {
  for (std::string_view known : kScriptConversions)
    if (known == name) return true;
  return false;
}

}  // namespace zerrin
