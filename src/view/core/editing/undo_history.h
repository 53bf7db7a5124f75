#pragma once
// Undo and redo for the chapter on display: before each edit the chapter is recorded whole (as
// the text its file would hold, with the caret's place), and undoing puts the recorded chapter
// back. Typing a run of characters in a row is one step, as in any editor. The history belongs
// to one chapter: it is cleared when another chapter is loaded. Single-threaded.

#include <cstddef>
#include <string>
#include <vector>

#include "document/chapter.h"
#include "document/page_geometry.h"

namespace zerrin {

enum class EditKind { Typing, Other };

class UndoHistory {
 public:
  // Records the chapter as it stands before an edit of `kind`. Typing that follows typing with
  // the caret where the last keystroke left it adds no step. Clears what could be redone.
  void Record(Chapter& chapter, const PageGeometry& geometry, EditKind kind);
  // Forgets the step just recorded when the edit it was for changed nothing.
  void DropLast() {
    if (!undo_.empty()) undo_.pop_back();
  }
  // Ends a run of typing (the caret moved, the chapter was saved, ...).
  void BreakTyping() { typingCaret_ = nullptr; }
  // Notes where the caret stands after a keystroke of typing, so the next one continues the step.
  void NoteTyping(const Chapter& chapter) { typingCaret_ = chapter.currentChar; }

  // Puts back the chapter as it was before the last edit (after the last undone one). The
  // chapter is laid out again at the root's place and stays marked modified. False when there
  // is nothing to undo (redo).
  bool Undo(Chapter& chapter, const PageGeometry& geometry);
  bool Redo(Chapter& chapter, const PageGeometry& geometry);

  void Clear();
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }

 private:
  struct Snapshot {
    std::u16string xml;
    int paragraph = 0;  // the caret's paragraph, counted among the root's children
    int offset = 0;     // and its place in that paragraph's text
  };
  static Snapshot Take(Chapter& chapter, const PageGeometry& geometry);
  static bool Restore(const Snapshot& snapshot, Chapter& chapter, const PageGeometry& geometry);

  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
  const charItem* typingCaret_ = nullptr;
};

}  // namespace zerrin
