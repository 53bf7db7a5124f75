#include "app/settings.h"

#include "platform/file_system.h"
#include "platform/profile_file.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::u16string Int(int value) { return Format(u"%d", value); }

bool SaveWith(std::u16string_view path, const std::function<void(const SettingWriter&)>& write) {
  ProfileFile file(path);
  write([&file](std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    file.Set(section, key, value);
  });
  return file.Save();
}

}  // namespace

std::u16string SettingsPath() { return ProgramFolder() + u"control/preSet.ini"; }

std::u16string FaceInMemory(std::u16string_view face) {
  if (face == kDefaultFace) return {};
  return std::u16string(face);
}

void ReadViewSettings(const ProfileFile& file, Settings& s) {
  s.voice.nVoice = file.GetInt(u"Voice", u"nVoice", 0);
  s.Version = file.GetString(u"Version", u"Version", u"5");
  // "Mima" is written but never read back: every run starts with the initial lock password.
  s.text.TextSize = file.GetInt(u"Size", u"TextSize", 30);
  s.text.CodeSize = file.GetInt(u"Size", u"CodeSize", 22);
  const int remarks = file.GetInt(u"Kaitoubai", u"nKaitoubai", 0);
  s.remarks.nKaitoubai = remarks >= 2 ? 1 : remarks;
  s.search.nParse = file.GetInt(u"Parse", u"nParse", 0);
  s.text.nFont = file.GetInt(u"Font", u"nFont", 0);
  s.look.OUTIMG = file.GetString(u"OUTIMG", u"0", u"");
  s.look.curLine = file.GetInt(u"Line", u"curLine", 0);
  s.look.bannerLine = file.GetInt(u"Line", u"bannerLine", 0);
  s.text.FontName = FaceInMemory(file.GetString(u"FontName", u"FontName", u"0"));
  s.text.CodeFontName = FaceInMemory(file.GetString(u"FontName", u"CodeFontName", u"0"));
  s.look.Index0 = file.GetInt(u"Background", u"Index0", 0);
}

void WriteViewSettings(const Settings& s, std::u16string_view storedPassword, const SettingWriter& put) {
  put(u"Voice", u"nVoice", Int(s.voice.nVoice));
  put(u"Frame", u"nFrame", Int(s.animation.nFrame));
  put(u"Fenshu", u"bDonghua", Int(s.animation.bDonghua));
  // Style numbers from 2500 up are not written: the key keeps what the file held.
  if (s.look.curLine < kRuleLineLimit) put(u"Line", u"curLine", Int(s.look.curLine));
  put(u"Line", u"bannerLine", Int(s.look.bannerLine));
  put(u"Huazhou", u"nHuazhou", Int(s.look.nHuazhou));
  put(u"Voice", u"bMouseV", Int(s.voice.bMouseV));
  put(u"BG", u"ALL", Int(s.look.ALL));
  put(u"Biaozhu", u"nBiaozhu", Int(s.look.nBiaozhu));
  put(u"Mima", u"Mima", storedPassword);
  put(u"OUTIMG", u"0", s.look.OUTIMG);
  put(u"Font", u"nFont", Int(s.text.nFont));
  put(u"Size", u"CodeSize", Int(s.text.CodeSize));
  put(u"Size", u"TextSize", Int(s.text.TextSize));
  put(u"Kaitoubai", u"Kaitoubai", s.remarks.Kaitoubai);
  put(u"Kaitoubai", u"nKaitoubai", Int(s.remarks.nKaitoubai));
  put(u"Kouhao", u"bKouhao", Int(s.remarks.bKouhao));
  put(u"Parse", u"nParse", Int(s.search.nParse));
  // An empty face is the default face; the file keeps whatever the preferences wrote ("默认").
  if (!s.text.FontName.empty()) put(u"FontName", u"FontName", s.text.FontName);
  if (!s.text.CodeFontName.empty()) put(u"FontName", u"CodeFontName", s.text.CodeFontName);
}

void WriteAppSettings(const Settings& s, const SettingWriter& put) {
  put(u"Version", u"Version", s.Version);
  put(u"Background", u"nPramBZ", Int(s.look.nPramBZ));
  put(u"Background", u"bCodeBg", Int(s.look.bCodeBg));
  put(u"Background", u"Index0", Int(s.look.Index0));
  put(u"Color", u"nPramLen", Int(s.look.nPramLen));
  put(u"Color", u"nPramWidth", Int(s.look.nPramWidth));
  put(u"Color", u"nSelect", Int(s.look.nSelect));
}

bool SaveViewSettings(std::u16string_view path, const Settings& settings, std::u16string_view storedPassword) {
  return SaveWith(path, [&](const SettingWriter& put) { WriteViewSettings(settings, storedPassword, put); });
}

bool SaveAppSettings(std::u16string_view path, const Settings& settings) {
  return SaveWith(path, [&](const SettingWriter& put) { WriteAppSettings(settings, put); });
}

}  // namespace zerrin
