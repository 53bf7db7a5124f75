#pragma once
// The library tree's ties to the rest of the main window: the page view it loads chapters
// into, the frame's window text, autosave timer and messages, and the page's next-chapter
// command that selects in the tree.

#include <QTimer>

#include "library/library_tree.h"
#include "platform/message_box.h"
#include "view/core/page/page_subsystems.h"

class QWidget;

namespace zerrin {

class CImportView;
class CImportTreeView;

class ViewTreePage final : public TreePage {
 public:
  explicit ViewTreePage(CImportView& view) : view_(view) {}
  bool Modified() const override;
  bool SaveChapter() override;
  Status OpenChapter(const std::u16string& path) override;
  void Empty() override;
  void SetEnabled(bool enabled) override;

 private:
  CImportView& view_;
};

class FrameTreeHost final : public TreeHost {
 public:
  // `onAutosave` runs when the six minutes are up.
  FrameTreeHost(QWidget& frame, MessageBox& messages, std::function<void()> onAutosave);
  void SetWindowText(const std::u16string& text) override;
  void ArmAutosave() override;
  void StopAutosave() override;
  void ShowMessage(const std::u16string& text) override;
  bool autosaveArmed() const { return timer_.isActive(); }

 private:
  QWidget& frame_;
  MessageBox& messages_;
  QTimer timer_;
};

class TreeNextChapter final : public LibraryTreeLink {
 public:
  explicit TreeNextChapter(CImportTreeView& tree) : tree_(tree) {}
  void SelectNextChapter() override;

 private:
  CImportTreeView& tree_;
};

}  // namespace zerrin
