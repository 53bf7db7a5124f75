/*
 * Models the preferences dialog without widgets. OpenPreferences copies the settings and process
 * values into a form, and ApplyPreferences copies it back and writes chosen faces to the settings
 * file. ChangeLockPassword checks and stores a new lock password, and PasswordChangeMessage turns
 * its outcome into text.
 */
#include "app/preferences.h"

#include <algorithm>

#include "app/password_store.h"
#include "platform/profile_file.h"

namespace zerrin {

PreferencesForm OpenPreferences(const Settings& settings, const ProcessValues& values, std::u16string_view pageFace) {
  PreferencesForm form;
  form.textSize = settings.text.textSize;
  form.codeSize = settings.text.codeSize;
  // The chapter face comes from the page on display, not from the settings.
  form.face = std::u16string(pageFace);
  form.codeFace = settings.text.codeFace;
  form.openingRemarks = settings.remarks.openingRemarks;
  form.displayName = values.DisplayName;
  form.voice = settings.voice.index;
  form.speakingRate = settings.voice.rate;
  form.topic = settings.remarks.topic;
  return form;
}

void ApplyPreferences(const PreferencesForm& form, Settings& settings, ProcessValues& values,
                      std::u16string_view settingsPath) {
  // The rate is clamped to -10..10, so 15 is stored as 10.
  settings.voice.rate = std::clamp(form.speakingRate, -10, 10);
  settings.text.textSize = form.textSize;
  settings.text.codeSize = form.codeSize;
  settings.remarks.openingRemarks = form.openingRemarks;
  values.DisplayName = form.displayName;
  auto applyFace = [&](const std::u16string& chosen, std::u16string_view key, std::u16string& setting) {
    // An empty face is no choice: neither the file nor memory changes.
    if (chosen.empty()) return;
    // The file keeps the name as chosen, "默认" included; memory holds the default as empty.
    WriteProfileString(settingsPath, u"FontName", key, chosen);
    setting = FaceInMemory(chosen);
  };
  applyFace(form.face, u"FontName", settings.text.face);
  applyFace(form.codeFace, u"CodeFontName", settings.text.codeFace);
}

PasswordChange ChangeLockPassword(ProcessValues& values, std::u16string_view oldPassword,
                                  std::u16string_view newPassword, std::u16string_view repeated,
                                  std::u16string_view settingsPath) {
  // The old password is checked first, so a wrong one is reported even when the new fields are
  // empty.
  if (oldPassword != values.LockPassword) return PasswordChange::WrongOldPassword;
  if (newPassword.empty() || repeated.empty()) return PasswordChange::EmptyNewPassword;
  if (newPassword != repeated) return PasswordChange::Mismatch;
  values.LockPassword = std::u16string(newPassword);
  WriteProfileString(settingsPath, u"Mima", u"Mima", StoredPassword(values.LockPassword));
  return PasswordChange::Changed;
}

std::u16string_view PasswordChangeMessage(PasswordChange outcome) {
  switch (outcome) {
    case PasswordChange::WrongOldPassword: return u"原密码输入错误";
    case PasswordChange::EmptyNewPassword: return u"密码不能为空";
    case PasswordChange::Mismatch: return u"两次输入的新密码不一致！";
    case PasswordChange::Changed: return u"新密码已成功修改完毕";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace zerrin
