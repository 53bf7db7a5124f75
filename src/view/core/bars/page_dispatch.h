#pragma once
// DispatchButton: the one place where a drawn button's picture number becomes an action. The
// top bar, the edge bars, the reading bar and the search bar all end here. The actions are an
// interface so that the table can be read (and tested) on its own.

namespace zerrin {

class PageActions {
 public:
  virtual ~PageActions() = default;
  virtual void ShowRoots() = 0;              // 首页
  virtual void ShowLibraryRoot() = 0;        // 藏书库
  virtual void NewChapter() = 0;             // 新建
  virtual void InsertCommentary() = 0;       // 点评
  virtual void ToggleAnnotationPanel() = 0;  // 标注
  virtual void SaveChapter() = 0;            // 保存
  virtual void SwitchScreens() = 0;          // 导航 and the contents button of the right edge
  virtual void WriteHtml() = 0;              // HTML
  virtual void ToggleSearchBar() = 0;        // 搜索
  virtual void SearchLibrary() = 0;          // the search bar's button
  virtual void ToggleReadingBar() = 0;       // 朗读
  virtual void StartOrStopReading() = 0;
  virtual void ToggleVoiceList() = 0;
  virtual void OpenSettingsWindow() = 0;     // 工具
  virtual void PreviousChapter() = 0;
  virtual void NextChapter() = 0;
  virtual void RandomBackground() = 0;
  virtual void ToggleWindowWidth() = 0;
};

// Runs the action of the button with picture number `p`; false (and nothing done) for a number
// no action claims.
bool DispatchButton(int p, PageActions& actions);

}  // namespace zerrin
