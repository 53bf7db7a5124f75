#include "app/preferences.h"

#include "app/password_store.h"
#include "platform/message_box.h"
#include "platform/profile_file.h"

namespace zerrin {

PreferencesForm OpenPreferences(const Settings& settings, const ProcessValues& values, std::u16string_view pageFace) {
  PreferencesForm form;
  form.textSize = settings.text.TextSize;
  form.codeSize = settings.text.CodeSize;
  form.face = std::u16string(pageFace);
  form.codeFace = settings.text.CodeFontName;
  form.openingRemarks = settings.remarks.nKaitoubai;
  form.displayName = values.DisplayName;
  form.voice = settings.voice.nVoice;
  form.topic = settings.remarks.Kaitoubai;
  return form;
}

void ApplyPreferences(const PreferencesForm& form, Settings& settings, ProcessValues& values,
                      std::u16string_view settingsPath) {
  settings.text.TextSize = form.textSize;
  settings.text.CodeSize = form.codeSize;
  settings.remarks.nKaitoubai = form.openingRemarks;
  values.DisplayName = form.displayName;
  auto applyFace = [&](const std::u16string& chosen, std::u16string_view key, std::u16string& setting) {
    if (chosen.empty()) return;
    // The file keeps the name as chosen, "默认" included; memory holds the default as empty.
    WriteProfileString(settingsPath, u"FontName", key, chosen);
    setting = FaceInMemory(chosen);
  };
  applyFace(form.face, u"FontName", settings.text.FontName);
  applyFace(form.codeFace, u"CodeFontName", settings.text.CodeFontName);
}

PasswordChange ChangeLockPassword(ProcessValues& values, std::u16string_view oldPassword,
                                  std::u16string_view newPassword, std::u16string_view repeated,
                                  std::u16string_view settingsPath) {
  if (oldPassword != values.LockPassword) {
    ShowMessage(u"原密码输入错误");
    return PasswordChange::WrongOldPassword;
  }
  if (newPassword.empty() || repeated.empty()) {
    ShowMessage(u"密码不能为空");
    return PasswordChange::EmptyNewPassword;
  }
  if (newPassword != repeated) {
    ShowMessage(u"两次输入的新密码不一致！");
    return PasswordChange::Mismatch;
  }
  values.LockPassword = std::u16string(newPassword);
  WriteProfileString(settingsPath, u"Mima", u"Mima", StoredPassword(values.LockPassword));
  ShowMessage(u"新密码已成功修改完毕");
  return PasswordChange::Changed;
}

}  // namespace zerrin
