/*
 * Carries the settings window's basic choices to the page on display: sizes lay the page out again
 * and repaint it, faces are written to the settings file before the page gets them, and the rest
 * pass straight through.
 */
#include "app/page_settings_target.h"

#include "platform/profile_file.h"

namespace zerrin {

void PageSettingsTarget::SetTextSizes(int textSize, int codeSize) {
  page_.SetTextSizes(textSize, codeSize);
  page_.LayOutPage();
  page_.Repaint();
}

void PageSettingsTarget::SetFaces(std::u16string face, std::u16string codeFace) {
  WriteProfileString(settingsPath_, u"FontName", u"FontName", face.empty() ? kDefaultFace : face);
  WriteProfileString(settingsPath_, u"FontName", u"CodeFontName", codeFace.empty() ? kDefaultFace : codeFace);
  page_.SetFaces(std::move(face), std::move(codeFace));
}

void PageSettingsTarget::SetBackground(int index) { page_.SetBackground(index); }

}  // namespace zerrin
