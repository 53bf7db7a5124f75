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
// The chapter on display converted from traditional to simplified characters and back.
inline constexpr int kToSimplified = 33622, kToTraditional = 33623;

// A drawn button offered as a command too (a menu item or a key such as Ctrl+S for 保存):
// kButtonCommandBase + its picture number.
inline constexpr int kButtonCommandBase = 100000;
constexpr int ButtonCommand(int picture) { return kButtonCommandBase + picture; }

// Pictures of the page: the page as a bitmap (kinds 1 and 2), its animation as a GIF (kinds 3
// and 4), a GIF of a folder's pictures.
inline constexpr int kExportPage = 33485, kExportPageToo = 33484;
inline constexpr int kExportAnimation = 33487, kExportAnimationToo = 33486;
inline constexpr int kFolderAnimation = 33494;
// The page layers: the selected layer's size, new text layers, the layer list's commands.
inline constexpr int kEnlargePendant = 33488, kShrinkPendant = 33489, kNaturalSize = 33490;
inline constexpr int kNewTextLayer = 33496, kNewVerticalTextLayer = 33497;
inline constexpr int kAddPendant = 33458;
inline constexpr int kLayerBackward = 33500, kLayerForward = 33501;
inline constexpr int kDeleteLayer = 33502, kClearLayer = 33503, kHideLayer = 33504, kShowLayer = 33505;
inline constexpr int kChangeScrollMount = 32983;

// Layer and picture commands, answered by the page layers.
inline constexpr int kLayerCommands[] = {kExportPageToo, kExportPage, kExportAnimationToo, kExportAnimation,
                                         kFolderAnimation, kEnlargePendant, kShrinkPendant, kNaturalSize,
                                         kNewTextLayer, kNewVerticalTextLayer, kAddPendant, kLayerBackward,
                                         kLayerForward, kDeleteLayer, kClearLayer, kHideLayer, kShowLayer,
                                         kChangeScrollMount, kNudgeUp, kNudgeDown, kNudgeLeft, kNudgeRight};
// Accepted and doing nothing.
inline constexpr int kInertCommands[] = {32972, 32988, 33456, 33463, 33464};

}  // namespace zerrin::command
