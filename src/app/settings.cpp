/*
 * Moves Settings to and from the sections and keys of the settings file. Reading takes a
 * ProfileFile already opened by the caller and fills a Settings field by field, replacing values
 * the page could not use with defaults. Writing hands each key to a SettingWriter callback, one
 * key at a time in a fixed order. The Save functions wrap a writer in SaveWith, which loads the
 * file at the path, sets every key the writer emits and saves the whole file once at the end.
 */
#include "app/settings.h"

#include <algorithm>

#include "platform/product.h"
#include "platform/path.h"
#include "platform/profile_file.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Decimal text of an int; every numeric key is stored in this form.
std::u16string Int(int value) { return Format(u"%d", value); }

// The keys go into a ProfileFile built from `path`, and nothing reaches the disk until the writer
// has put its last key. Save runs even when the writer puts nothing. The result is Save's own.
bool SaveWith(std::u16string_view path, const std::function<void(const SettingWriter&)>& write) {
  ProfileFile file(path);
  write([&file](std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    file.Set(section, key, value);
  });
  return file.Save();
}

}  // namespace

std::u16string SettingsPath(std::u16string_view programFolder) {
  return JoinPath(programFolder, u"control/preSet.ini");
}

// Starts from the default geometry and overrides only the values that pass their checks;
// typography is always copied.
PageGeometry PageGeometryFrom(const Settings& settings) {
  PageGeometry geometry;
  // A size the file holds that could not be drawn keeps the default.
  if (settings.text.textSize > 0) geometry.textSize = settings.text.textSize;
  if (settings.text.codeSize > 0) geometry.codeSize = settings.text.codeSize;
  geometry.typography = settings.text.typography;
  // Zero spacing is accepted, since only negative values are rejected; the two sizes above must be
  // strictly positive, so a size of 0 or -3 keeps PageGeometry's default.
  if (settings.text.lineSpacing >= 0) geometry.lineSpacing = settings.text.lineSpacing;
  return geometry;
}

// Only the exact name "默认" becomes empty. Any other name is kept as it stands, including the read
// default "0" that a missing FontName key yields.
std::u16string FaceInMemory(std::u16string_view face) {
  if (face == kDefaultFace) return {};
  return std::u16string(face);
}

void ReadViewSettings(const ProfileFile& file, Settings& s) {
  s.voice.index = file.GetInt(u"Voice", u"nVoice", -1);
  // An out-of-range rate is pinned to the nearest bound; for example, 15 becomes 10 and -12
  // becomes -10.
  s.voice.rate = std::clamp(file.GetInt(u"Voice", u"nRate", 0), -10, 10);
  s.version = file.GetString(u"Version", u"Version", u"5");
  // "Mima" is written but never read back: every run starts with the initial lock password,
  // which the file may set in the clear (it is shown on the lock screen anyway).
  const std::u16string initialPassword = file.GetString(u"Mima", u"Initial", u"");
  if (!initialPassword.empty()) s.lock.initialPassword = initialPassword;
  s.text.textSize = file.GetInt(u"Size", u"TextSize", PageGeometry::kTextSize);
  s.text.codeSize = file.GetInt(u"Size", u"CodeSize", PageGeometry::kCodeSize);
  const int remarks = file.GetInt(u"Kaitoubai", u"nKaitoubai", 0);
  // Values of 2 and above fold to 1, and everything else passes through unchanged. For example, 7
  // becomes 1, while 0, 1 and -1 stay as they are.
  s.remarks.openingRemarks = remarks >= 2 ? 1 : remarks;
  s.search.unitKind = file.GetInt(u"Parse", u"nParse", 0);
  s.text.fontNumber = file.GetInt(u"Font", u"nFont", 0);
  s.look.droppedPicture = file.GetString(u"OUTIMG", u"0", u"");
  s.look.ruleLine = file.GetInt(u"Line", u"curLine", 0);
  s.look.bannerLine = file.GetInt(u"Line", u"bannerLine", 0);
  s.text.face = FaceInMemory(file.GetString(u"FontName", u"FontName", u"0"));
  s.text.codeFace = FaceInMemory(file.GetString(u"FontName", u"CodeFontName", u"0"));
  s.look.backgroundIndex = file.GetInt(u"Background", u"Index0", 0);
  s.text.typography = file.GetInt(u"Typeset", u"bTypeset", 1) != 0;
  s.text.lineSpacing = file.GetInt(u"Size", u"LineSpacing", 5);
  s.update = ReadUpdateSettings(file);
  s.place.keep = file.GetInt(u"Place", u"bKeep", 1) != 0;
  // A width from a hand-edited file that no window could show falls back to the default.
  const int treeWidth = file.GetInt(u"Window", u"TreeWidth", kDefaultTreeWidth);
  // For example, a stored 30 or 5000 is replaced by kDefaultTreeWidth (240), while 40 and 4000
  // themselves are kept.
  s.window.treeWidth = treeWidth >= 40 && treeWidth <= 4000 ? treeWidth : kDefaultTreeWidth;
}

UpdateSettings ReadUpdateSettings(const ProfileFile& file) {
  return {file.GetString(u"Update", u"Server", u""), file.GetString(u"Update", u"CaFile", u"")};
}

std::u16string ReadProductWebPage(const ProfileFile& file) {
  std::u16string page = file.GetString(u"Web", u"HomePage", u"");
  // A HomePage key that is missing or empty gives the product site.
  return page.empty() ? std::u16string(kProductSite) : page;
}

void WriteViewSettings(const Settings& s, std::u16string_view storedPassword, const SettingWriter& put) {
  put(u"Voice", u"nVoice", Int(s.voice.index));
  put(u"Frame", u"nFrame", Int(s.animation.frames));
  put(u"Fenshu", u"bDonghua", Int(s.animation.scoreAnimation));
  // Style numbers from 2500 up are not written: the key keeps what the file held.
  if (s.look.ruleLine < kRuleLineLimit) put(u"Line", u"curLine", Int(s.look.ruleLine));
  put(u"Line", u"bannerLine", Int(s.look.bannerLine));
  put(u"Huazhou", u"nHuazhou", Int(s.look.scrollMount));
  put(u"Voice", u"bMouseV", Int(s.voice.soundEffects));
  put(u"BG", u"ALL", Int(s.look.backgroundFlag));
  put(u"Biaozhu", u"nBiaozhu", Int(s.look.annotationStyle));
  // The stored password is written on every save, even when it is empty.
  put(u"Mima", u"Mima", storedPassword);
  put(u"OUTIMG", u"0", s.look.droppedPicture);
  put(u"Font", u"nFont", Int(s.text.fontNumber));
  put(u"Size", u"CodeSize", Int(s.text.codeSize));
  put(u"Size", u"TextSize", Int(s.text.textSize));
  put(u"Size", u"LineSpacing", Int(s.text.lineSpacing));
  put(u"Kaitoubai", u"Kaitoubai", s.remarks.topic);
  put(u"Kaitoubai", u"nKaitoubai", Int(s.remarks.openingRemarks));
  put(u"Kouhao", u"bKouhao", Int(s.remarks.slogan));
  put(u"Parse", u"nParse", Int(s.search.unitKind));
  // An empty face is the default face; the file keeps whatever the preferences wrote ("默认").
  if (!s.text.face.empty()) put(u"FontName", u"FontName", s.text.face);
  if (!s.text.codeFace.empty()) put(u"FontName", u"CodeFontName", s.text.codeFace);
  put(u"Typeset", u"bTypeset", Int(s.text.typography ? 1 : 0));
  put(u"Voice", u"nRate", Int(s.voice.rate));
  put(u"Place", u"bKeep", Int(s.place.keep ? 1 : 0));
  put(u"Window", u"TreeWidth", Int(s.window.treeWidth));
}

void WriteAppSettings(const Settings& s, const SettingWriter& put) {
  put(u"Version", u"Version", s.version);
  put(u"Background", u"nPramBZ", Int(s.look.frameSetting));
  put(u"Background", u"bCodeBg", Int(s.look.codeBackground));
  put(u"Background", u"Index0", Int(s.look.backgroundIndex));
  put(u"Color", u"nPramLen", Int(s.look.framePictureLength));
  put(u"Color", u"nPramWidth", Int(s.look.framePictureWidth));
  put(u"Color", u"nSelect", Int(s.look.pictureListSetting));
}

bool SaveViewSettings(std::u16string_view path, const Settings& settings, std::u16string_view storedPassword) {
  return SaveWith(path, [&](const SettingWriter& put) { WriteViewSettings(settings, storedPassword, put); });
}

bool SaveAppSettings(std::u16string_view path, const Settings& settings) {
  return SaveWith(path, [&](const SettingWriter& put) { WriteAppSettings(settings, put); });
}

RecentFolderList ReadRecentFolders(const ProfileFile& file) {
  RecentFolderList list;
  // FileNum is clamped to 0..4: a negative count reads nothing, and a count of 9 reads keys "1" to
  // "4" at most.
  const int count = std::clamp(file.GetInt(u"Mru File", u"FileNum", 0), 0, kRecentFolderCount);
  for (int i = 0; i < count; ++i) {
    std::u16string entry = file.GetString(u"Mru File", Int(i + 1), u"");
    // An over-long entry is cut to 260 UTF-16 code units rather than dropped.
    if (entry.size() > 260) entry.resize(260);
    // An empty key ends the list: entries are kept without gaps.
    if (entry.empty()) break;
    // count grows only for kept entries, so it always equals the number of leading non-empty
    // entries.
    list.entries[static_cast<std::size_t>(list.count++)] = std::move(entry);
  }
  return list;
}

bool SaveRecentFolderList(std::u16string_view path, const RecentFolderList& list) {
  return SaveWith(path, [&](const SettingWriter& put) {
    put(u"Mru File", u"FileNum", Int(list.count));
    // All four keys are written whatever count says, so every slot overwrites the key of the same
    // number, including keys left over from a longer list.
    for (int i = 0; i < kRecentFolderCount; ++i) put(u"Mru File", Int(i + 1), list.entries[static_cast<std::size_t>(i)]);
  });
}

}  // namespace zerrin
