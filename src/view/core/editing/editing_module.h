#pragma once
// The page as a text editor: the caret placed by clicks and arrow keys, typing (from the
// keyboard and from input methods), Enter, Backspace, Delete, mouse selection while selection
// mode is on, copy, cut and paste through the clipboard, and undo/redo of the chapter's edits.
// It edits the text that holds the caret: the chapter, or a free text layer that has it
// (PageController::caretLayer) until Escape or a click on the chapter's text takes it back.
// It joins the page controller as the module "editing" (after the reader's modules, so the bars
// and lists take their clicks first) and serves the reader's copy, cut and paste commands as
// its PageEditing. Interface thread only.

#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/manual_reset_event.h"
#include "view/core/page/page_module.h"
#include "view/core/paint/page_renderer.h"
#include "view/core/page/page_subsystems.h"
#include "view/core/editing/undo_history.h"
#include "view/core/editing/script_editing.h"

namespace zerrin {

class PageController;

// The messages of a clipboard that could not take the text.
inline constexpr char16_t kCannotCopyToClipboard[] = u"不能复制到剪贴板！";

class EditingModule final : public PageModule, public PageEditing {
 public:
  // `page` and `clipboard` must outlive the module.
  EditingModule(PageController& page, Clipboard& clipboard);

  // The autosave's idle event: typing waits for it (at most 2 seconds) before it inserts, so a
  // save in progress never sees half an edit. Null: nothing to wait for.
  void SetAutosaveIdle(const ManualResetEvent* idle) { autosaveIdle_ = idle; }
  const ManualResetEvent* autosaveIdle() const { return autosaveIdle_; }
  // Where the 繁→简 and 简→繁 commands get their converters ("t2s", "s2t"); without one they
  // do nothing.
  void SetScriptConverters(ScriptConverterSource source) { converters_ = std::move(source); }

  std::string_view Name() const override { return "editing"; }
  bool OnClick(Point at, MouseButton button) override;
  void OnRelease(Point at, MouseButton button) override;
  void OnMouseMove(std::optional<Point> at) override;
  bool OnKey(const KeyInput& key) override;
  bool OnText(std::u16string_view text) override;
  bool OnCommand(int id) override;
  void OnChapterLoaded() override;
  void Compose(ReadingScreen& screen) const override;

  // PageEditing
  void Copy() override;
  void Cut() override;
  void Paste() override;
  bool RecordUndoStep() override;

  // The text an input method is composing (empty: none). It is drawn at the caret and never
  // enters the chapter; the committed text arrives through OnText.
  void SetComposition(std::u16string text);
  const std::u16string& composition() const { return composition_; }

  const UndoHistory& history() const { return history_; }
  bool dragging() const { return dragging_; }
  bool lineMode() const { return lineMode_; }

 private:
  bool ChapterOnScreen() const;
  bool IsChapter(const Chapter& text) const;
  // How far right of a line's end a click on the chapter still finds the line.
  int ChapterReach() const;
  // A left press offered to `text`: on a corner or the strip above it (the cursor changes), on
  // a line (the caret goes there), or on nothing of it.
  enum class ClickOn { Nothing, Frame, Line };
  ClickOn PlaceClick(Chapter& text, Point at);
  // Types one character as the keyboard or an input method gives it.
  void Type(char16_t ch, char16_t low);
  // After an edit: the view follows a caret that went below it.
  void FollowCaret();
  // Puts `text` on the clipboard; false (and the user told) when it did not arrive there.
  bool ToClipboard(const std::u16string& text);
  void WaitForAutosave() const;
  // 繁→简 / 简→繁 on the chapter on display, as one undo step.
  void ConvertScript(int id);
  // Every edit starts here: reading aloud stops, then the undo step is kept. False: the
  // chapter is for reading only and the edit must not be made.
  bool Record(Chapter& chapter, const PageGeometry& geometry, EditKind kind);
  // Forgets the step Record kept when the edit changed nothing.
  void Unrecord(const Chapter& chapter);

  PageController& page_;
  Clipboard& clipboard_;
  const ManualResetEvent* autosaveIdle_ = nullptr;
  ScriptConverterSource converters_;
  UndoHistory history_;
  char16_t pendingHigh_ = 0;  // a high surrogate from an input method, waiting for its partner
  std::u16string composition_;
  bool pressed_ = false;   // the left button went down on the chapter and is held
  bool dragging_ = false;
  bool lineMode_ = true;
  std::optional<ReadingScreen::DashedLine> dragLine_;
};

}  // namespace zerrin
