#include "view/core/editing/editing_module.h"

#include <chrono>
#include <cstdlib>

#include "document/chunk_ops.h"
#include "view/core/paint/character_painter.h"
#include "view/core/layout/click_placement.h"
#include "view/core/editing/editing_caret.h"
#include "view/core/editing/editing_selection.h"
#include "view/core/editing/editing_text.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_edits.h"

namespace zerrin {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Full-width percent and at signs from an input method are never typed.
bool IsRefused(char16_t c) { return c == u'\uFF05' || c == u'\uFF20'; }

// Within 5 pixels of a corner of the tree's rectangle (grown by 5), tested top-left, top-right,
// bottom-left, bottom-right: the press is for sizing, along that corner's diagonal.
std::optional<PageCursor> CornerCursor(const chunk& root, Point at) {
  const int xs[] = {root.x, root.right};
  const int ys[] = {root.y, root.bottom};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      if (std::abs(at.x - xs[column]) <= 5 && std::abs(at.y - ys[row]) <= 5)
        return row == column ? PageCursor::SizeFalling : PageCursor::SizeRising;
  return std::nullopt;
}

// The strip above the tree, from 15 pixels above its top to the top, inset 5 at both sides:
// the press is for moving the tree.
bool OnMoveStrip(const chunk& root, Point at) {
  return at.y >= root.y - 15 && at.y <= root.y && at.x >= root.x + 5 && at.x <= root.right - 5;
}

}  // namespace

EditingModule::EditingModule(PageController& page, Clipboard& clipboard) : page_(page), clipboard_(clipboard) {}

bool EditingModule::ChapterOnScreen() const {
  return page_.shownScreen() == ScreenId::ChapterPage && page_.chapter().root;
}

void EditingModule::OnChapterLoaded() {
  history_.Clear();
  pendingHigh_ = 0;
  composition_.clear();
  pressed_ = dragging_ = false;
  dragLine_.reset();
}

// --- Clicks and mouse selection

bool EditingModule::OnClick(Point at, MouseButton button) {
  if (button != MouseButton::Left || !ChapterOnScreen()) return false;
  if (!page_.caretLayer()) return PlaceClick(page_.chapter(), at) != ClickOn::Nothing;
  if (PlaceClick(*page_.caretLayer(), at) != ClickOn::Nothing) return true;
  // Outside the text layer: a click on the chapter's text takes the caret back.
  if (!LineAt(*page_.chapter().root, at, page_.geometry(), ChapterReach()).line) return false;
  page_.SetCaretLayer(nullptr);
  return PlaceClick(page_.chapter(), at) != ClickOn::Nothing;
}

bool EditingModule::IsChapter(const Chapter& text) const { return &text == &page_.chapter(); }

int EditingModule::ChapterReach() const { return page_.chapter().root->vertical ? 5 : 300; }

EditingModule::ClickOn EditingModule::PlaceClick(Chapter& text, Point at) {
  const chunk& root = *text.root;
  if (const std::optional<PageCursor> sizing = CornerCursor(root, at)) {
    page_.window().SetCursor(*sizing);
    return ClickOn::Frame;
  }
  if (OnMoveStrip(root, at)) {
    page_.window().SetCursor(PageCursor::Move);
    return ClickOn::Frame;
  }
  // A horizontal chapter's lines reach 300 pixels past their end; a text layer's do not.
  const int reach = IsChapter(text) ? ChapterReach() : 5;
  const LineHit hit = LineAt(*text.root, at, page_.geometry(), reach);
  ClearSelection(*text.root);
  if (!hit.line) return ClickOn::Nothing;
  text.currentBlock = hit.line;
  text.currentChar = hit.item ? hit.item : LastCharacter(*hit.line);
  MarkCurrentCharacter(*text.root, text.currentChar);
  history_.BreakTyping();
  pressed_ = true;
  return ClickOn::Line;
}

void EditingModule::OnMouseMove(std::optional<Point> at) {
  if (!at || !pressed_ || !page_.selectionMode() || !ChapterOnScreen() || !page_.caretText().currentBlock) return;
  const Chapter& chapter = page_.caretText();
  dragging_ = true;
  if (lineMode_ && EndsLineMode(chapter, *at, page_.geometry())) lineMode_ = false;
  if (const auto line = DragFeedback(chapter, *at, page_.geometry()))
    dragLine_ = ReadingScreen::DashedLine{line->from, line->to};
}

void EditingModule::OnRelease(Point at, MouseButton button) {
  if (button != MouseButton::Left) return;
  pressed_ = false;
  dragLine_.reset();
  if (!dragging_) return;
  dragging_ = false;
  if (ChapterOnScreen()) SelectByRelease(page_.caretText(), at, lineMode_, page_.geometry());
  lineMode_ = true;
}

// --- Keys and typing

bool EditingModule::OnKey(const KeyInput& key) {
  if (!ChapterOnScreen() || key.control || key.alt) return false;
  if (key.key == PageKey::Escape && page_.caretLayer()) {
    page_.SetCaretLayer(nullptr);
    return true;
  }
  Chapter& chapter = page_.caretText();
  const PageGeometry& geometry = page_.geometry();
  switch (key.key) {
    case PageKey::Enter:
      Type(u'\r', 0);
      ClearSelection(*chapter.root);
      return true;
    case PageKey::Backspace:
    case PageKey::Delete: {
      WaitForAutosave();
      if (!Record(chapter, geometry, EditKind::Other)) return true;
      const bool changed = key.key == PageKey::Backspace ? Backspace(chapter, geometry) : DeleteForward(chapter, geometry);
      if (!changed) Unrecord(chapter);
      FollowCaret();
      return true;
    }
    default: break;
  }
  const std::optional<CaretStep> step = StepOfArrow(key.key, chapter.root->vertical != 0);
  if (!step) return false;
  history_.BreakTyping();
  return MoveCaret(chapter, *step, geometry);
}

bool EditingModule::OnText(std::u16string_view text) {
  if (!ChapterOnScreen()) return false;
  for (const char16_t c : text) {
    if (pendingHigh_) {
      const char16_t high = pendingHigh_;
      pendingHigh_ = 0;
      if (IsLow(c)) {
        Type(high, c);
        continue;
      }
    }
    if (IsHigh(c)) {
      pendingHigh_ = c;
    } else if (!IsRefused(c)) {
      Type(c, 0);
    }
  }
  // Typing leaves the selection's characters in place but no longer selected.
  ClearSelection(*page_.caretText().root);
  return true;
}

void EditingModule::Type(char16_t ch, char16_t low) {
  Chapter& chapter = page_.caretText();
  if (ch == u'\n' || ch == u'\b') {
    if (chapter.currentBlock && chapter.currentChar) chapter.modified = true;
    return;
  }
  WaitForAutosave();
  const EditKind kind = ch == u'\r' ? EditKind::Other : EditKind::Typing;
  if (!Record(chapter, page_.geometry(), kind)) return;
  if (!TypeCharacter(chapter, ch, low, page_.geometry())) {
    if (kind == EditKind::Other) Unrecord(chapter);
    return;
  }
  if (kind == EditKind::Typing && IsChapter(chapter)) history_.NoteTyping(chapter);
  FollowCaret();
}

void EditingModule::WaitForAutosave() const {
  if (autosaveIdle_) autosaveIdle_->WaitFor(std::chrono::milliseconds(2000));
}

void EditingModule::FollowCaret() {
  // A text layer stays where it was put; only the chapter scrolls.
  if (page_.caretLayer()) return;
  const Chapter& chapter = page_.chapter();
  if (!chapter.currentBlock || chapter.root->vertical) return;
  if (chapter.currentBlock->bottom > page_.height()) {
    ChapterScreen& screen = page_.chapterScreen();
    screen.ScrollTo(screen.scroll() + 150, page_.TreeTop(), page_.geometry());
  }
}

void EditingModule::SetComposition(std::u16string text) {
  composition_ = std::move(text);
  page_.window().Repaint();
}

// --- Commands and the clipboard

bool EditingModule::OnCommand(int id) {
  if (id == command::kToSimplified || id == command::kToTraditional) {
    ConvertScript(id);
    return true;
  }
  if (id != command::kUndo && id != command::kRedo) return false;
  // The steps are the chapter's: they wait while a text layer has the caret.
  if (!ChapterOnScreen() || page_.caretLayer()) return true;
  Chapter& chapter = page_.chapter();
  page_.StopReading();
  if (id == command::kUndo) {
    history_.Undo(chapter, page_.geometry());
  } else {
    history_.Redo(chapter, page_.geometry());
  }
  return true;
}

void EditingModule::ConvertScript(int id) {
  if (!ChapterOnScreen() || !converters_) return;
  Result<const ScriptConverter*> converter = converters_(id == command::kToSimplified ? "t2s" : "s2t");
  if (!converter) {
    page_.window().Report(converter.error());
    return;
  }
  Chapter& chapter = page_.caretText();
  WaitForAutosave();
  if (!Record(chapter, page_.geometry(), EditKind::Other)) return;
  if (!ConvertChapterOnPage(chapter, page_.geometry(), **converter)) {
    Unrecord(chapter);
    return;
  }
  page_.window().Repaint();
}

bool EditingModule::RecordUndoStep() {
  return page_.chapter().root && Record(page_.chapter(), page_.geometry(), EditKind::Other);
}

bool EditingModule::Record(Chapter& chapter, const PageGeometry& geometry, EditKind kind) {
  // A chapter read from a damaged file is for reading only.
  if (chapter.damaged) return false;
  // A text layer is no part of the chapter: neither reading aloud nor the chapter's steps see it.
  if (!IsChapter(chapter)) return true;
  // Reading aloud holds characters of the tree between its pieces: it stops before any edit.
  page_.StopReading();
  history_.Record(chapter, geometry, kind);
  return true;
}

void EditingModule::Unrecord(const Chapter& chapter) {
  if (IsChapter(chapter)) history_.DropLast();
}

bool EditingModule::ToClipboard(const std::u16string& text) {
  clipboard_.SetText(text);
  // A clipboard owned by another program may refuse the text without a word: read it back.
  if (clipboard_.Text() == text) return true;
  page_.window().Report(MakeError(ErrorCode::Unavailable, kCannotCopyToClipboard));
  return false;
}

void EditingModule::Copy() {
  if (!ChapterOnScreen()) return;
  const std::u16string text = CopiedText(*page_.caretText().root);
  if (!text.empty()) ToClipboard(text);
}

void EditingModule::Cut() {
  if (!ChapterOnScreen()) return;
  Chapter& chapter = page_.caretText();
  const std::u16string text = CutText(*chapter.root);
  // What did not reach the clipboard stays in the chapter, still selected.
  if (text.empty() || !ToClipboard(text)) return;
  if (!Record(chapter, page_.geometry(), EditKind::Other)) return;
  DeleteSelection(chapter, page_.geometry());
  FollowCaret();
  page_.window().Repaint();
}

void EditingModule::Paste() {
  if (!ChapterOnScreen()) return;
  Chapter& chapter = page_.caretText();
  if (!chapter.currentBlock || !HoldsCharacters(*chapter.currentBlock)) return;
  const std::u16string text = clipboard_.Text();
  if (text.empty()) return;
  WaitForAutosave();
  if (!Record(chapter, page_.geometry(), EditKind::Other)) return;
  if (!PasteText(chapter, text, page_.geometry())) {
    Unrecord(chapter);
    return;
  }
  FollowCaret();
  page_.window().Repaint();
}

// --- Drawing

void EditingModule::Compose(ReadingScreen& screen) const {
  if (page_.shownScreen() != ScreenId::ChapterPage) return;
  screen.dragLine = dragLine_;
  if (composition_.empty() || !screen.caret) return;
  const Chapter& chapter = page_.caretText();
  const int size = chapter.currentChar ? chapter.currentChar->size : chapter.currentBlock->size;
  screen.composition = ReadingScreen::Composition{composition_, Point{screen.caret->left, screen.caret->top}, size,
                                                  chapter.root->vertical != 0};
}

}  // namespace zerrin
