#pragma once
// The basic-settings page of the settings window ("基本设置"): text sizes, faces, the page
// background and the score animation. Every change takes effect at once: it goes into the
// Settings (written to the settings file at shut-down, never here) and the page is told through
// a BasicSettingsTarget. The window is a form over a BasicSettingsForm; these functions are its
// model.

#include <string>
#include <vector>

#include "app/settings.h"

namespace zerrin {

// The sizes the page offers, in pixels. A stored size outside them is shown at the nearest
// limit and is only replaced when the user chooses a size.
inline constexpr int kMinTextSize = 10;
inline constexpr int kMaxTextSize = 100;
inline constexpr int kMinCodeSize = 8;
inline constexpr int kMaxCodeSize = 80;
inline constexpr int kMinLineSpacing = 0;
inline constexpr int kMaxLineSpacing = 60;

// What the page must do when a basic setting changes. The application implements it over the
// page on display; tests record the calls.
class BasicSettingsTarget {
 public:
  virtual ~BasicSettingsTarget() = default;

  // Sets the chapter in the new character sizes (chapter text, program source blocks), lays it
  // out again and repaints.
  virtual void SetTextSizes(int textSize, int codeSize) = 0;
  // Sets the chapter text and the source blocks in these faces, lays out and repaints. An empty
  // name is the default face.
  virtual void SetFaces(std::u16string face, std::u16string codeFace) = 0;
  // Sets the space between the chapter's lines, lays it out again and repaints.
  virtual void SetLineSpacing(int pixels) = 0;
  // Draws the page on picture `index` of the default background set (Backgrounds()).
  virtual void SetBackground(int index) = 0;
  // The paths of the default background set, in the order its indices count.
  virtual std::vector<std::u16string> Backgrounds() const = 0;
};

// The values the page shows.
struct BasicSettingsForm {
  int textSize = PageGeometry::kTextSize;
  int codeSize = PageGeometry::kCodeSize;
  std::u16string face = kDefaultFace;      // as listed: "默认" for the default face
  std::u16string codeFace = kDefaultFace;  // same rules
  int background = -1;                     // within the default background set; -1 = none
  bool scoreAnimation = false;
  int lineSpacing = PageGeometry{}.lineSpacing;  // "行距"

  bool operator==(const BasicSettingsForm&) const = default;
};

// The form over the current settings: the default face (held empty) shows as "默认".
BasicSettingsForm OpenBasicSettings(const Settings& settings);

// Applies the form. Each group that differs from the settings (the two sizes, the two faces, the
// line spacing, the background) goes into them and is handed to `target`; a group that does not differ is left
// alone, so a stored size outside the limits survives a change of face. A changed size is
// or line spacing is clamped to the limits above, "默认" (or an empty face) becomes the default face, and a changed
// background outside the `target`'s set becomes its last picture (-1 for an empty set). The score
// animation only goes into the settings. Returns the form as applied.
BasicSettingsForm ApplyBasicSettings(const BasicSettingsForm& form, Settings& settings, BasicSettingsTarget& target);

// The faces a face list offers, each once: "默认", the faces chapters name, the `installed`
// families, then any of `current` (the faces in use) not among them, so a stored face that is
// not installed still shows as the one chosen.
std::vector<std::u16string> FaceChoices(const std::vector<std::u16string>& installed,
                                        const std::vector<std::u16string>& current = {});

// What a background list shows of each path: its file name.
std::u16string BackgroundName(std::u16string_view path);

}  // namespace zerrin
