#pragma once
// The user settings kept in "control/preSet.ini": what they hold in memory, how the page view
// reads them at its first update, and what the view and the application write back at the end.
// Values are grouped by what they serve; a group's member initialisers are the values in effect
// when the file is missing. The names of the file's sections and keys appear only in
// settings.cpp.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/process_values.h"
#include "app/recent_folders.h"
#include "document/page_geometry.h"

namespace zerrin {

class ProfileFile;

// The face name meaning "the default face"; kept in memory as an empty name.
inline constexpr char16_t kDefaultFace[] = u"默认";
// A rule-line style number at or above this is never written back.
inline constexpr int kRuleLineLimit = 2500;

struct VoiceSettings {
  int index = -1;        // position in the speech engine's voice list; -1 = none saved yet
  int soundEffects = 1;  // nothing changes it
  int rate = 0;          // speaking rate of reading aloud, -10 (slow) .. 10 (fast); 0 normal
};

struct TextSettings {
  int textSize = PageGeometry::kTextSize;  // character size of chapter text, pixels
  int codeSize = PageGeometry::kCodeSize;  // character size of program source blocks, pixels
  int fontNumber = 0;       // kept and written back
  std::u16string face;      // chapter face; empty = the default face
  std::u16string codeFace;  // source-block face; empty = the default face
  bool typography = true;   // "排版优化": punctuation widths, Western words, even lines, columns
  int lineSpacing = 5;      // "行距": pixels between lines (and between typeset columns)
};

struct PageLookSettings {
  int ruleLine = 0;         // rule-line style of the page
  int bannerLine = 0;       // line style of the banner
  int backgroundIndex = 0;  // background within the default background set
  std::u16string droppedPicture;  // picture last dropped on the page as its background
  int scrollMount = 0;      // scroll-mount style
  int frameSetting = 0;     // page-frame setting
  int codeBackground = 1;   // source blocks on their own background
  int framePictureLength = 6;
  int framePictureWidth = 5;
  int pictureListSetting = 3;
  int annotationStyle = 0;  // current annotation style
  int backgroundFlag = 1;
};

struct RemarksSettings {
  int openingRemarks = 0;  // on (1) / off (0); negative values are kept
  std::u16string topic;    // this run's opening-remarks topic, chosen at start-up
  int slogan = 0;
};

struct SearchSettings {
  int unitKind = 0;  // kind of unit the library search looks for
};

struct AnimationSettings {
  std::int16_t frames = 6;  // frames of an exported animation
  int scoreAnimation = 0;
};

// Read only: the program never writes these keys, and the file keeps what the user put there.
struct UpdateSettings {
  std::u16string server;  // the update server; empty: no update source, the check does nothing
  std::u16string caFile;  // certificates to trust for it instead of the system's; empty for those
};

// Read only, like the update keys. Every run starts with this lock password (the changed
// password that is stored scrambled is not read back); an empty value keeps the built-in one.
struct PlaceSettings {
  bool keep = true;  // reopen the chapter last read, where it was scrolled to
};

// The library tree's width when it opens: the last width the reader dragged it to.
inline constexpr int kDefaultTreeWidth = 240;
struct WindowSettings {
  int treeWidth = kDefaultTreeWidth;
};

struct LockSettings {
  std::u16string initialPassword = kInitialLockPassword;
};

struct Settings {
  std::u16string version;  // kept and written back
  VoiceSettings voice;
  TextSettings text;
  PageLookSettings look;
  RemarksSettings remarks;
  SearchSettings search;
  AnimationSettings animation;
  UpdateSettings update;
  LockSettings lock;
  PlaceSettings place;
  WindowSettings window;
};

// The page geometry the settings give: the default geometry in the settings' text sizes.
PageGeometry PageGeometryFrom(const Settings& settings);

// The settings file of the program folder `programFolder` (ending with "/").
std::u16string SettingsPath(std::u16string_view programFolder);

// A face name as read from the file or chosen in the preferences: "默认" and empty both mean
// the default face, held as an empty name.
std::u16string FaceInMemory(std::u16string_view face);

// Reads the keys of the first table in their listed order. Keys missing from the file get
// their read defaults (which differ from the initial values: version "5", faces "0").
// Call only when the file exists; a missing file leaves every value as it was.
void ReadViewSettings(const ProfileFile& file, Settings& settings);

// The update keys of a settings file (empty when the file or the keys are missing). Read at the
// frame's creation, before the page view reads the rest.
UpdateSettings ReadUpdateSettings(const ProfileFile& file);

// The product's web page the header menu opens (read only, like the update keys): the
// settings' address, else the product's site (kProductSite).
std::u16string ReadProductWebPage(const ProfileFile& file);

// Receives one key at a time, in write order.
using SettingWriter = std::function<void(std::u16string_view section, std::u16string_view key,
                                         std::u16string_view value)>;

// The page view's keys in their write order. `storedPassword` is the scrambled lock password
// (empty when scrambling failed). The rule line is left out at 2500 and above, the faces while
// they are empty.
void WriteViewSettings(const Settings& settings, std::u16string_view storedPassword, const SettingWriter& put);
// The application's keys in their write order.
void WriteAppSettings(const Settings& settings, const SettingWriter& put);

// Each reads the file at `path` afresh, puts its keys (keeping every other line of the file)
// and writes it back whole; false when it could not be written (the old file stays).
bool SaveViewSettings(std::u16string_view path, const Settings& settings, std::u16string_view storedPassword);
bool SaveAppSettings(std::u16string_view path, const Settings& settings);

// The recent-folder list: read back (at most four entries of at most 260 characters) and
// written whole, empty entries as empty values.
RecentFolderList ReadRecentFolders(const ProfileFile& file);
bool SaveRecentFolderList(std::u16string_view path, const RecentFolderList& list);

}  // namespace zerrin
