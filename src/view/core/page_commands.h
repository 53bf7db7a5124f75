#pragma once
// The page's numbered commands, by name. Menus and keys offer them (the application's command
// table); the page controller and its modules answer them.

namespace zerrin::command {

inline constexpr int kCopy = 32828, kCopyToo = 33379;
inline constexpr int kCut = 32830, kCutToo = 33381;
inline constexpr int kPaste = 33380, kPasteToo = 33427;
inline constexpr int kPasteCode = 33513;
inline constexpr int kReindentCode = 33435;
inline constexpr int kWriteHtml = 33429;
inline constexpr int kSettingsWindow = 32973;
inline constexpr int kWordCount = 33515;
inline constexpr int kSelectionMode = 33516;
inline constexpr int kSelectAll = 32970;
inline constexpr int kOfficialScript = 32974;  // the caret's paragraph in "隶书"
inline constexpr int kNudgeUp = 33034, kNudgeDown = 33035, kNudgeLeft = 33036, kNudgeRight = 33037;
inline constexpr int kWidenText = 33397;
inline constexpr int kNarrowText = 33399;
inline constexpr int kNextChapterInTree = 33404;
inline constexpr int kDocking = 33467, kFullScreen = 32771;
inline constexpr int kAnimationOn = 33465, kAnimationOff = 33466;
inline constexpr int kNavigationMode = 33514;
// Undo and redo of the edits of the chapter on display.
inline constexpr int kUndo = 33620, kRedo = 33621;

// A drawn button offered as a command too (a menu item or a key such as Ctrl+S for 保存):
// kButtonCommandBase + its picture number.
inline constexpr int kButtonCommandBase = 100000;
constexpr int ButtonCommand(int picture) { return kButtonCommandBase + picture; }

// Layer and picture commands, answered by the page layers.
inline constexpr int kLayerCommands[] = {33484, 33485, 33486, 33487, 33494, 33488, 33489, 33490, 33496, 33497,
                                         33458, 33500, 33501, 33502, 33503, 33504, 33505, 32983,
                                         kNudgeUp, kNudgeDown, kNudgeLeft, kNudgeRight};
// Accepted and doing nothing.
inline constexpr int kInertCommands[] = {32972, 32988, 33456, 33463, 33464};

}  // namespace zerrin::command
