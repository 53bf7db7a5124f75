/*
 * Tests how the basic settings page moves values between the stored Settings and a
 * BasicSettingsForm. OpenBasicSettings reads the settings into a form, and ApplyBasicSettings
 * clamps an edited form, writes it back and returns what it applied. It also tells a recording
 * settings target about each group that actually changed. FaceChoices and BackgroundName build the
 * page's face list and background labels.
 */
#include "app/basic_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "recording_settings_target.h"

namespace zerrin {
namespace {

using Calls = std::vector<std::u16string>;

// Eight backgrounds, so the highest valid background index is 7; the "background past the set" row
// relies on this.
std::vector<std::u16string> EightBackgrounds() {
  std::vector<std::u16string> paths;
  for (char16_t n = u'1'; n <= u'8'; ++n) paths.push_back(std::u16string(u"/zerrin/control/IMG/背景/默认/0") + n + u".jpg");
  return paths;
}

// These values differ from the defaults, so each row can tell which group a call came from.
Settings Chosen() {
  Settings settings;
  settings.text.face = u"楷体";
  settings.text.codeFace = u"Monaco";
  settings.look.backgroundIndex = 1;
  return settings;
}

TEST(BasicSettings, OpensOnTheSettingsWithTheDefaultFaceByName) {
  Settings settings;
  // Default settings open as text size 30, code size 22, both faces under the default-face name,
  // background 0 and animation off.
  EXPECT_EQ(OpenBasicSettings(settings), (BasicSettingsForm{30, 22, u"默认", u"默认", 0, false}));

  settings.text.textSize = 300;  // shown as stored; only the spin box keeps to its limits
  settings.text.face = u"0";     // what a file without the key gives: the default face in effect
  settings.text.codeFace = u"宋体";
  settings.look.backgroundIndex = -1;
  // The stored integer 1 opens as a checked animation box.
  settings.animation.scoreAnimation = 1;
  EXPECT_EQ(OpenBasicSettings(settings), (BasicSettingsForm{300, 22, u"默认", u"宋体", -1, true}));
}

TEST(BasicSettings, ApplyHandsEachChangedGroupToThePage) {
  struct Row {
    const char* name;
    std::function<void(BasicSettingsForm&)> edit;
    Calls calls;
  };
  // Each row's calls are what the recording target logged. The clamped rows show the limits: text
  // size 10 to 100, code size 8 to 80, line spacing at most 60, and background at most 7 with
  // eight backgrounds. An empty face is logged as empty, the same as the default name.
  const Row rows[] = {
      {"nothing changed", [](BasicSettingsForm&) {}, {}},
      {"text size", [](BasicSettingsForm& f) { f.textSize = 36; }, {u"sizes 36 22"}},
      {"sizes below the limits", [](BasicSettingsForm& f) { f.textSize = 9, f.codeSize = 7; }, {u"sizes 10 8"}},
      {"sizes above the limits", [](BasicSettingsForm& f) { f.textSize = 500, f.codeSize = 81; }, {u"sizes 100 80"}},
      {"default face by name", [](BasicSettingsForm& f) { f.face = u"默认"; }, {u"faces |Monaco"}},
      {"empty face is the default", [](BasicSettingsForm& f) { f.codeFace = u""; }, {u"faces 楷体|"}},
      {"both faces at once", [](BasicSettingsForm& f) { f.face = u"隶书", f.codeFace = u"宋体"; }, {u"faces 隶书|宋体"}},
      {"background", [](BasicSettingsForm& f) { f.background = 3; }, {u"background 3"}},
      {"line spacing", [](BasicSettingsForm& f) { f.lineSpacing = 12; }, {u"line spacing 12"}},
      {"line spacing above the limit", [](BasicSettingsForm& f) { f.lineSpacing = 99; }, {u"line spacing 60"}},
      {"background past the set", [](BasicSettingsForm& f) { f.background = 12; }, {u"background 7"}},
      {"animation stays with the settings", [](BasicSettingsForm& f) { f.scoreAnimation = true; }, {}},
      {"several groups", [](BasicSettingsForm& f) { f.codeSize = 40, f.face = u"宋体", f.background = 0; },
       {u"sizes 30 40", u"faces 宋体|Monaco", u"background 0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Fresh settings and a fresh target for each row, so calls and stored values do not carry over
    // between rows.
    Settings settings = Chosen();
    testing::RecordingSettingsTarget page(EightBackgrounds());
    BasicSettingsForm form = OpenBasicSettings(settings);
    row.edit(form);
    const BasicSettingsForm applied = ApplyBasicSettings(form, settings, page);
    EXPECT_EQ(page.calls, row.calls);
    // The settings hold exactly what was applied, and the page was told all of it.
    EXPECT_EQ(OpenBasicSettings(settings), applied);
    // The default face is stored as an empty string, any other face as given.
    EXPECT_EQ(settings.text.face, applied.face == kDefaultFace ? std::u16string() : applied.face);
  }
}

// Only the face group changed, so the out-of-range text size of 300 is neither clamped nor
// reported.
TEST(BasicSettings, LeavesWhatTheFormDoesNotChange) {
  Settings settings = Chosen();
  settings.text.textSize = 300;
  testing::RecordingSettingsTarget page(EightBackgrounds());
  BasicSettingsForm form = OpenBasicSettings(settings);
  form.face = u"宋体";
  ApplyBasicSettings(form, settings, page);
  EXPECT_EQ(page.calls, (Calls{u"faces 宋体|Monaco"}));
  EXPECT_EQ(settings.text.textSize, 300);

  // With no background set, any choice clamps to the "none" already in effect: nothing to tell.
  settings.look.backgroundIndex = -1;
  // This target has no backgrounds, so choosing 0 clamps to -1. That equals the stored value, so
  // no call is made.
  testing::RecordingSettingsTarget bare;
  form = OpenBasicSettings(settings);
  form.background = 0;
  EXPECT_EQ(ApplyBasicSettings(form, settings, bare).background, -1);
  EXPECT_EQ(bare.calls, Calls{});
  EXPECT_EQ(settings.look.backgroundIndex, -1);
}

// Expected order: the default name first, then the built-in faces, then the new system faces, then
// stored names not yet listed. Duplicates and the empty name are dropped, but the stored "0" is
// kept.
TEST(BasicSettings, ListsFacesOnceWithTheDefaultFirstAndBackgroundsByFileName) {
  EXPECT_EQ(FaceChoices({u"DejaVu Sans", u"楷体", u"AR PL UKai CN"}, {u"0", u"", u"默认", u"DejaVu Sans"}),
            (std::vector<std::u16string>{u"默认", u"楷体", u"宋体", u"隶书", u"Monaco", u"DejaVu Sans",
                                         u"AR PL UKai CN", u"0"}));
  // Directories are stripped after either kind of slash, and only the last extension is removed; a
  // name that is only an extension stays whole.
  EXPECT_EQ(BackgroundName(u"/zerrin/control/IMG/背景/默认/01.jpg"), u"01");
  EXPECT_EQ(BackgroundName(u"背景\\默认\\02.jpg"), u"02");
  EXPECT_EQ(BackgroundName(u"03.jpg"), u"03");
  EXPECT_EQ(BackgroundName(u"/a.b/晨.雾.png"), u"晨.雾");
  EXPECT_EQ(BackgroundName(u"/x/.png"), u".png");
}

}  // namespace
}  // namespace zerrin
