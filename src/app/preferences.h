#pragma once
// What the preferences dialog edits and what applying it and changing the password do.
// The dialog is a form over a PreferencesForm; these functions are its model.

#include <string>
#include <string_view>

#include "app/process_values.h"
#include "app/settings.h"

namespace zerrin {

struct PreferencesForm {
  int textSize = PageGeometry::kTextSize;
  int codeSize = PageGeometry::kCodeSize;
  std::u16string face;      // chapter face; "默认" for the default, empty for "no choice"
  std::u16string codeFace;  // source-block face, same rules
  int openingRemarks = 0;   // nKaitoubai
  std::u16string displayName;
  int speakingRate = 0;     // reading aloud, -10 .. 10
  // Shown, not edited.
  int voice = 0;
  std::u16string topic;
};

// The form as the dialog opens: the current values, with `pageFace` (the face of the current
// page's text) as the chapter face to select.
PreferencesForm OpenPreferences(const Settings& settings, const ProcessValues& values, std::u16string_view pageFace);

// Applies the form: sizes, opening remarks and DisplayName go to memory; each face that is
// not empty goes to memory and is written to the settings file at once, and "默认" is then held
// as the empty (default) face. File errors are silent.
void ApplyPreferences(const PreferencesForm& form, Settings& settings, ProcessValues& values,
                      std::u16string_view settingsPath);

enum class PasswordChange { WrongOldPassword, EmptyNewPassword, Mismatch, Changed };

// Checks in this order: the old password, an empty new one or repetition, the two differing.
// Only Changed alters LockPassword, and it writes the scrambled password to the settings file
// at once. The window shows PasswordChangeMessage of the outcome.
PasswordChange ChangeLockPassword(ProcessValues& values, std::u16string_view oldPassword,
                                  std::u16string_view newPassword, std::u16string_view repeated,
                                  std::u16string_view settingsPath);

// What the user is told of each outcome.
std::u16string_view PasswordChangeMessage(PasswordChange outcome);

}  // namespace zerrin
