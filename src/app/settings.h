#pragma once
// The user settings kept in "control/preSet.ini": what they hold in memory, how the page view
// reads them at its first update, and what the view and the application write back at the end.
// Members carry the names of their keys. Values are grouped by what they serve; a group's
// member initialisers are the values in effect when the file is missing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zerrin {

class ProfileFile;

// The face name meaning "the default face"; kept in memory as an empty name.
inline constexpr char16_t kDefaultFace[] = u"默认";
// A rule-line style number at or above this is never written back.
inline constexpr int kRuleLineLimit = 2500;

struct VoiceSettings {
  int nVoice = 0;   // position in the speech engine's voice list
  int bMouseV = 1;  // sound effects; nothing changes it
};

struct TextSettings {
  int TextSize = 30;  // character size of chapter text, pixels
  int CodeSize = 22;  // character size of program source blocks, pixels
  int nFont = 0;      // kept and written back
  std::u16string FontName;      // chapter face; empty = the default face
  std::u16string CodeFontName;  // source-block face; empty = the default face
};

struct PageLookSettings {
  int curLine = 0;     // rule-line style of the page
  int bannerLine = 0;  // line style of the banner
  int Index0 = 0;      // background within the default background set
  std::u16string OUTIMG;  // picture last dropped on the page as its background
  int nHuazhou = 0;    // scroll-mount style
  int nPramBZ = 0;     // page-frame setting
  int bCodeBg = 1;     // source blocks on their own background
  int nPramLen = 6;    // frame picture length
  int nPramWidth = 5;  // frame picture width
  int nSelect = 3;     // picture-list setting
  int nBiaozhu = 0;    // current annotation style
  int ALL = 1;         // background flag
};

struct RemarksSettings {
  int nKaitoubai = 0;         // opening remarks on (1) / off (0); negative values are kept
  std::u16string Kaitoubai;   // this run's opening-remarks topic, chosen at start-up
  int bKouhao = 0;            // slogan flag
};

struct SearchSettings {
  int nParse = 0;  // kind of unit the library search looks for
};

struct AnimationSettings {
  std::int16_t nFrame = 6;  // frames of an exported animation
  int bDonghua = 0;         // score animation
};

struct Settings {
  std::u16string Version;  // kept and written back
  VoiceSettings voice;
  TextSettings text;
  PageLookSettings look;
  RemarksSettings remarks;
  SearchSettings search;
  AnimationSettings animation;
};

// ProgramFolder() + "control/preSet.ini".
std::u16string SettingsPath();

// A face name as read from the file or chosen in the preferences: "默认" and empty both mean
// the default face, held as an empty name.
std::u16string FaceInMemory(std::u16string_view face);

// Reads the keys of the first table in their listed order. Keys missing from the file get
// their read defaults (which differ from the initial values: Version "5", faces "0").
// Call only when the file exists; a missing file leaves every value as it was.
void ReadViewSettings(const ProfileFile& file, Settings& settings);

// Receives one key at a time, in write order.
using SettingWriter = std::function<void(std::u16string_view section, std::u16string_view key,
                                         std::u16string_view value)>;

// The page view's keys in their write order. `storedPassword` is the scrambled lock password
// (empty when scrambling failed). curLine is left out at 2500 and above, FontName and
// CodeFontName while they are empty.
void WriteViewSettings(const Settings& settings, std::u16string_view storedPassword, const SettingWriter& put);
// The application's keys in their write order.
void WriteAppSettings(const Settings& settings, const SettingWriter& put);

// Each reads the file at `path` afresh, puts its keys (keeping every other line of the file)
// and writes it back whole; false when it could not be written (the old file stays).
bool SaveViewSettings(std::u16string_view path, const Settings& settings, std::u16string_view storedPassword);
bool SaveAppSettings(std::u16string_view path, const Settings& settings);

}  // namespace zerrin
