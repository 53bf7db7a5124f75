/*
 * Keeps undo and redo as two stacks of whole-chapter snapshots. Take serialises the chapter and
 * records the caret as a paragraph index and a text offset; Restore parses a snapshot, lays it out
 * at the old root's place with the old orientation and puts the caret back. Record pushes a
 * snapshot before each edit unless typing continues at the noted caret. Undo and Redo each push
 * the present state onto the other stack before restoring.
 */
#include "view/core/editing/undo_history.h"

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "view/core/editing/editing_text.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {
namespace {

// Beyond this many steps the oldest are forgotten.
constexpr std::size_t kMaxSteps = 200;

}  // namespace

UndoHistory::Snapshot UndoHistory::Take(Chapter& chapter, const PageGeometry& geometry) {
  Snapshot snapshot;
  // inputCount is kept across ChapterXml and put back, so taking a snapshot leaves that count
  // unchanged.
  const int inputCount = chapter.inputCount;
  snapshot.xml = ChapterXml(chapter, geometry, false);
  chapter.inputCount = inputCount;
  const TextPlace place = PlaceOfCaret(chapter);
  if (place.paragraph) {
    // Counts the root's children before the caret's paragraph; a caret in the third paragraph
    // gives 2.
    for (const chunk* p = chapter.root->first; p && p != place.paragraph; p = NextChild(*p)) ++snapshot.paragraph;
    snapshot.offset = place.offset;
  }
  return snapshot;
}

bool UndoHistory::Restore(const Snapshot& snapshot, Chapter& chapter, const PageGeometry& geometry) {
  Result<LoadedChapter> loaded = ParseChapter(snapshot.xml, geometry);
  if (!loaded || !loaded->chapter.root || !chapter.root) return false;
  ChunkPtr root = std::move(loaded->chapter.root);
  const chunk& old = *chapter.root;
  root->vertical = old.vertical;
  root->angle = old.angle;
  MoveTree(*root, old.x, old.y, geometry);
  chapter.root = std::move(root);
  chapter.currentBlock = nullptr;
  chapter.currentChar = nullptr;
  chunk* paragraph = chapter.root->first;
  // Stops at the last paragraph when the snapshot's index runs past the parsed tree.
  for (int i = 0; i < snapshot.paragraph && paragraph && NextChild(*paragraph); ++i) paragraph = NextChild(*paragraph);
  if (paragraph) PutCaret(chapter, TextPlace{paragraph, snapshot.offset});
  chapter.modified = true;
  return true;
}

void UndoHistory::Record(Chapter& chapter, const PageGeometry& geometry, EditKind kind) {
  if (!chapter.root) return;
  // Compared by pointer: typing continues only while the caret is the very character NoteTyping
  // saw.
  const bool continues = kind == EditKind::Typing && typingCaret_ && typingCaret_ == chapter.currentChar;
  if (kind != EditKind::Typing) typingCaret_ = nullptr;
  redo_.clear();
  if (continues) return;
  undo_.push_back(Take(chapter, geometry));
  // Drops the oldest step; at 201 steps the first one goes.
  if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
}

bool UndoHistory::Undo(Chapter& chapter, const PageGeometry& geometry) {
  if (undo_.empty() || !chapter.root) return false;
  Snapshot now = Take(chapter, geometry);
  if (!Restore(undo_.back(), chapter, geometry)) return false;
  undo_.pop_back();
  redo_.push_back(std::move(now));
  typingCaret_ = nullptr;
  return true;
}

bool UndoHistory::Redo(Chapter& chapter, const PageGeometry& geometry) {
  if (redo_.empty() || !chapter.root) return false;
  Snapshot now = Take(chapter, geometry);
  if (!Restore(redo_.back(), chapter, geometry)) return false;
  redo_.pop_back();
  undo_.push_back(std::move(now));
  typingCaret_ = nullptr;
  return true;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  typingCaret_ = nullptr;
}

}  // namespace zerrin
