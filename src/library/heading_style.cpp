#include "library/heading_style.h"

#include <algorithm>
#include <array>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

struct Probe {
  int style;
  std::u16string_view text;
  TextPos from;  // searched from here, and only in a text at least this long
  bool strict;
};

// In order: the first probe whose first occurrence is a heading decides the style.
constexpr std::array kProbes = {
    Probe{0, u"第二章", 500, true}, Probe{0, u"第 二 章", 500, true}, Probe{0, u"第2章", 500, true},
    Probe{0, u"第02章", 500, true}, Probe{0, u"第002章", 500, true},
    Probe{1, u"第二回", 500, true}, Probe{1, u"第 二 回", 500, true}, Probe{1, u"第2回", 500, true},
    Probe{1, u"第02回", 500, true}, Probe{1, u"第002回", 500, true},
    Probe{2, u"第二卷", 500, true}, Probe{2, u"第 二 卷", 500, true}, Probe{2, u"第2卷", 500, true},
    Probe{2, u"第02卷", 500, true}, Probe{2, u"第002卷", 500, true},
    Probe{3, u"第二传", 500, true}, Probe{3, u"第 二 传", 500, true}, Probe{3, u"第2传", 500, true},
    Probe{3, u"第02传", 500, true}, Probe{3, u"第002传", 500, true},
    Probe{4, u"第二则", 500, true}, Probe{4, u"第 二 则", 500, true}, Probe{4, u"第2则", 500, true},
    Probe{4, u"第02则", 500, true}, Probe{4, u"第002则", 500, true},
    Probe{5, u"卷二", 3000, true}, Probe{5, u"卷2", 3000, true},
    Probe{6, u"卷之", 1000, false},
    Probe{7, u"第", 500, false},
    Probe{8, u"志", 500, false},
    Probe{9, u"CHAPTER", 0, true},
    Probe{10, u"●", 500, false},
    Probe{11, u"○", 500, false},
};

constexpr int kUndecided = -100;

// The first characters of the probes.
constexpr std::u16string_view kProbeLeads = u"第卷志C●○";

HeadingMarkers MarkersOf(int style, std::u16string_view text) {
  switch (style) {
    case 0: return {0, u"第", u"章"};
    case 1: return {1, u"第", u"回"};
    case 2: return {2, u"第", u"卷"};
    case 3: return {3, u"第", u"传"};
    case 4: return {4, u"第", u"则"};
    case 5:
      return {5, u"卷", text.find(u"卷一\u00B7") != std::u16string_view::npos ? u"\u00B7" : u""};
    case 6: return {6, u"卷之", u""};
    case 7: return {7, u"第", u""};
    case 8: return {8, u"志", u""};
    case 9: return {9, u"CHAPTER", u""};
    case 10: return {10, u"●", u""};
    case 11: return {11, u"○", u""};
    default: return {};
  }
}

}  // namespace

HeadingMarkers ChooseHeadingStyle(const HeadingScanner& scan, std::u16string_view typedA,
                                  std::u16string_view typedB) {
  if (!typedA.empty()) {
    bool first = true;
    for (TextPos occ = scan.FindCandidate(typedA, 0); occ != kNoPos; occ = scan.FindCandidate(typedA, occ + 1)) {
      if (scan.IsHeadingAt(occ, typedA, typedB, first)) {
        return {-2, std::u16string(typedA), std::u16string(typedB)};
      }
      first = false;
    }
  }
  // Only the first occurrence of each probe counts, and the first probe in table order whose
  // occurrence is a heading wins. One pass over the text finds the first occurrences of all probes
  // together (instead of one search per probe); a probe is decided as soon as it and every probe
  // before it is. Occurrences at or after the last line break are no headings, so the pass stops
  // there.
  std::array<TextPos, kProbes.size()> first;
  std::array<bool, kProbes.size()> known;
  for (std::size_t i = 0; i < kProbes.size(); ++i) {
    first[i] = kNoPos;
    known[i] = scan.size() < kProbes[i].from;  // a probe the text is too short for finds nothing
  }
  std::size_t undecided = 0;
  auto decide = [&]() -> int {
    for (; undecided < kProbes.size() && known[undecided]; ++undecided) {
      const Probe& p = kProbes[undecided];
      if (first[undecided] != kNoPos && scan.IsHeadingAt(first[undecided], u"", u"", p.strict)) return p.style;
    }
    return undecided == kProbes.size() ? -1 : kUndecided;
  };
  const std::u16string_view text = scan.text();
  // The occurrences of the probes' first characters, found by a search for all of them at once
  // rather than a look at every character.
  const std::u16string_view searched =
      text.substr(0, static_cast<std::size_t>(std::max<TextPos>(scan.LastLineBreak(), 0)));
  for (std::size_t at = FindFirstOf(searched, kProbeLeads); at != std::u16string_view::npos;
       at = FindFirstOf(searched, kProbeLeads, at + 1)) {
    const auto pos = static_cast<TextPos>(at);
    const char16_t c = text[at];
    bool found = false;
    for (std::size_t i = 0; i < kProbes.size(); ++i) {
      const Probe& p = kProbes[i];
      if (known[i] || p.text.front() != c || pos < p.from) continue;
      if (text.substr(static_cast<std::size_t>(pos)).starts_with(p.text)) {
        first[i] = pos;
        known[i] = found = true;
      }
    }
    if (found) {
      const int style = decide();
      if (style != kUndecided) return style < 0 ? HeadingMarkers{} : MarkersOf(style, text);
    }
  }
  known.fill(true);
  const int style = decide();
  if (style >= 0) return MarkersOf(style, text);
  return {};
}

}  // namespace zerrin
