#include "app/page_command_list.h"

#include "view/core/bars/button_bars.h"
#include "view/core/page/page_commands.h"

namespace zerrin {

std::u16string SelectionModeItem(bool selectionMode) {
  return selectionMode ? u"关闭选字模式" : u"开启选字模式";
}

void AddPageCommands(CommandTable& table) {
  using namespace command;
  struct Item {
    int id;
    const char16_t* name;
    const char* keys;
    CommandMenu menu;
    bool separatorBefore = false;
  };
  const Item items[] = {
      // The page menu: the text under the mouse.
      {kUndo, u"撤销", "Ctrl+Z", CommandMenu::Page},
      {kRedo, u"重做", "Ctrl+Shift+Z;Ctrl+Y", CommandMenu::Page},
      {kCopy, u"复制", "Ctrl+C", CommandMenu::Page, true},
      {kCut, u"剪切", "Ctrl+X", CommandMenu::Page},
      {kPaste, u"粘贴", "Ctrl+V", CommandMenu::Page},
      {kPasteCode, u"粘贴代码", "Ctrl+Shift+V", CommandMenu::Page},
      {kSelectAll, u"全选", "Ctrl+A", CommandMenu::Page},
      {kSelectionMode, u"开启选字模式", "", CommandMenu::Page},
      {ButtonCommand(button::kComment), u"点评", "", CommandMenu::Page, true},
      {kReindentCode, u"重排代码缩进", "", CommandMenu::Page},
      {kOfficialScript, u"本段用隶书", "", CommandMenu::Page},
      {kWidenText, u"加宽文字", "Ctrl++;Ctrl+=", CommandMenu::Page, true},
      {kNarrowText, u"收窄文字", "Ctrl+-", CommandMenu::Page},
      {ButtonCommand(button::kSave), u"保存", "Ctrl+S", CommandMenu::Page, true},
      {kWriteHtml, u"写出 HTML 并打开", "", CommandMenu::Page},
      {kWordCount, u"字数统计", "", CommandMenu::Page},
      // The page's layers: text layers, pendants and the layer list's selected entry.
      {kNewTextLayer, u"新建横排文字层", "", CommandMenu::Page, true},
      {kNewVerticalTextLayer, u"新建竖排文字层", "", CommandMenu::Page},
      {kAddPendant, u"添加挂件", "", CommandMenu::Page},
      {kEnlargePendant, u"放大挂件", "", CommandMenu::Page},
      {kShrinkPendant, u"缩小挂件", "", CommandMenu::Page},
      {kNaturalSize, u"原始大小", "", CommandMenu::Page},
      {kShowLayer, u"显示图层", "", CommandMenu::Page},
      {kHideLayer, u"隐藏图层", "", CommandMenu::Page},
      {kLayerBackward, u"图层前移", "", CommandMenu::Page},
      {kLayerForward, u"图层后移", "", CommandMenu::Page},
      {kClearLayer, u"清空文字层", "", CommandMenu::Page},
      {kDeleteLayer, u"删除图层", "", CommandMenu::Page},
      // The header menu: where to go and how the page looks.
      {ButtonCommand(button::kHome), u"首页", "Alt+Home", CommandMenu::Header},
      {ButtonCommand(button::kLibrary), u"藏书库", "Ctrl+L", CommandMenu::Header},
      {ButtonCommand(button::kNavigate), u"导航", "Ctrl+T", CommandMenu::Header},
      {ButtonCommand(button::kPrevious), u"上一章", "Alt+Left", CommandMenu::Header},
      {ButtonCommand(button::kNext), u"下一章", "Alt+Right", CommandMenu::Header},
      {ButtonCommand(button::kNew), u"新建", "Ctrl+N", CommandMenu::Header},
      {kNavigationMode, u"切换导航条模式", "", CommandMenu::Header},
      {ButtonCommand(button::kWidth), u"切换窗口宽度", "", CommandMenu::Header, true},
      {ButtonCommand(button::kRandomBackground), u"随机背景", "", CommandMenu::Header},
      {kSettingsWindow, u"工具…", "", CommandMenu::Header},
      {kChangeScrollMount, u"更换画轴", "", CommandMenu::Header},
      // The chapter on display in the other script.
      {kToSimplified, u"繁→简", "Ctrl+Alt+J", CommandMenu::Header, true},
      {kToTraditional, u"简→繁", "Ctrl+Alt+F", CommandMenu::Header},
      // Pictures of the page.
      {kExportPage, u"导出本页图片", "", CommandMenu::Header, true},
      {kExportAnimation, u"导出动画 GIF", "", CommandMenu::Header},
      {kFolderAnimation, u"用文件夹中的图片做 GIF…", "", CommandMenu::Header},
      // The frame's: full screen and docking come with the main frame's own commands.
      {kFullScreen, u"全屏", "F11", CommandMenu::Header, true},
      {kDocking, u"停靠屏幕边缘", "", CommandMenu::Header},
  };
  for (const Item& item : items) {
    // The page takes these before the table is asked; what reaches the handler was not taken.
    table.Add(CommandEntry{item.id, item.name, item.keys, [] {}, item.separatorBefore, item.menu});
  }
  // Also offered by keys only.
  table.Add(CommandEntry{kCopyToo, {}, "Ctrl+Insert", [] {}});
  table.Add(CommandEntry{kPasteToo, {}, "Shift+Insert", [] {}});
  table.Add(CommandEntry{kCutToo, {}, "Shift+Del", [] {}});
  // The selected layer object, one pixel at a time.
  table.Add(CommandEntry{kNudgeUp, {}, "Ctrl+Alt+Up", [] {}});
  table.Add(CommandEntry{kNudgeDown, {}, "Ctrl+Alt+Down", [] {}});
  table.Add(CommandEntry{kNudgeLeft, {}, "Ctrl+Alt+Left", [] {}});
  table.Add(CommandEntry{kNudgeRight, {}, "Ctrl+Alt+Right", [] {}});
}

}  // namespace zerrin
