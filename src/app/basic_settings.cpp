#include "app/basic_settings.h"

#include <algorithm>

#include "app/shell_lifecycle.h"

namespace zerrin {
namespace {

// The face a setting puts in effect: a file without one reads as "0", which like the empty
// setting means the default face.
std::u16string FaceInEffect(std::u16string_view face) { return face == u"0" ? std::u16string() : FaceInMemory(face); }

// The default face is listed by its name.
std::u16string FaceListed(std::u16string_view face) {
  const std::u16string inEffect = FaceInEffect(face);
  return inEffect.empty() ? std::u16string(kDefaultFace) : inEffect;
}

}  // namespace

BasicSettingsForm OpenBasicSettings(const Settings& settings) {
  BasicSettingsForm form;
  form.textSize = settings.text.textSize;
  form.codeSize = settings.text.codeSize;
  form.face = FaceListed(settings.text.face);
  form.codeFace = FaceListed(settings.text.codeFace);
  form.background = settings.look.backgroundIndex;
  form.scoreAnimation = settings.animation.scoreAnimation != 0;
  form.lineSpacing = settings.text.lineSpacing;
  return form;
}

BasicSettingsForm ApplyBasicSettings(const BasicSettingsForm& form, Settings& settings, BasicSettingsTarget& target) {
  // A group the form leaves as the settings hold it is not touched, so a stored size outside
  // the limits survives a change of face.
  BasicSettingsForm applied = form;
  TextSettings& text = settings.text;
  if (form.textSize != text.textSize || form.codeSize != text.codeSize) {
    applied.textSize = std::clamp(form.textSize, kMinTextSize, kMaxTextSize);
    applied.codeSize = std::clamp(form.codeSize, kMinCodeSize, kMaxCodeSize);
    text.textSize = applied.textSize;
    text.codeSize = applied.codeSize;
    target.SetTextSizes(text.textSize, text.codeSize);
  }
  const std::u16string face = FaceInEffect(form.face);
  const std::u16string codeFace = FaceInEffect(form.codeFace);
  applied.face = FaceListed(face);
  applied.codeFace = FaceListed(codeFace);
  if (face != FaceInEffect(text.face) || codeFace != FaceInEffect(text.codeFace)) {
    text.face = face;
    text.codeFace = codeFace;
    target.SetFaces(face, codeFace);
  }
  if (form.lineSpacing != text.lineSpacing) {
    applied.lineSpacing = std::clamp(form.lineSpacing, kMinLineSpacing, kMaxLineSpacing);
    text.lineSpacing = applied.lineSpacing;
    target.SetLineSpacing(text.lineSpacing);
  }
  if (form.background != settings.look.backgroundIndex) {
    applied.background = ClampBackgroundIndex(form.background, static_cast<int>(target.Backgrounds().size()));
    if (applied.background != settings.look.backgroundIndex) {
      settings.look.backgroundIndex = applied.background;
      target.SetBackground(applied.background);
    }
  }
  settings.animation.scoreAnimation = applied.scoreAnimation ? 1 : 0;
  return applied;
}

std::vector<std::u16string> FaceChoices(const std::vector<std::u16string>& installed,
                                        const std::vector<std::u16string>& current) {
  std::vector<std::u16string> choices = {kDefaultFace, u"楷体", u"宋体", u"隶书", u"Monaco"};
  auto add = [&choices](const std::u16string& face) {
    if (!face.empty() && std::find(choices.begin(), choices.end(), face) == choices.end()) choices.push_back(face);
  };
  for (const std::u16string& face : installed) add(face);
  for (const std::u16string& face : current) add(face);
  return choices;
}

std::u16string BackgroundName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  // Listed without its extension ("01.jpg" as "01"); a name that is all extension stays whole.
  if (const std::size_t dot = name.rfind(u'.'); dot != std::u16string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::u16string(name);
}

}  // namespace zerrin
