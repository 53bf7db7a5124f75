#pragma once
// What the chapter reader and writers need of the page view, as plain data and two hooks, so
// that document/ never depends on the view. The view owns one ChapterContext for its chapter.

#include "document/chunk.h"

namespace zerrin {

// The page view's layout settings (text sizes are overwritten from the settings file).
struct PageSettings {
  int topMargin = 130;
  int leftMargin = 20;
  int defaultTextSize = 30;
  int codeTextSize = 22;
  int indent = 2;         // compared with a chapter file's "Retract"
  int pageWidth = 1000;
  int textWidth = 850;    // the line length
};

// Called by the reader where the view must act. The default does nothing (command line, tests).
class ChapterViewHooks {
 public:
  virtual ~ChapterViewHooks() = default;
  // The file held no chapter: the view shows an empty page, repaints and updates the caret.
  virtual void ShowEmptyPage() {}
  // A chapter was read into `root` and the current block and character are set: the view lays
  // the tree out, resets the vertical scroll position and the scroll thumb, puts the root's `y`
  // at the bottom of its top bar + 5, lays it out again, repaints and updates the caret.
  virtual void LayOutLoadedChapter(chunk& root) { (void)root; }
};

struct ChapterContext {
  PageSettings settings;
  bool modified = false;    // set by every edit; a save writes nothing while it is clear
  int columnDistance = 50;  // "ColumnDis" of the last chapter read
  int inputCount = 0;       // "Count_Input" of the last save
  ChunkPtr chapterRoot;
  chunk* currentBlock = nullptr;
  charItem* currentChar = nullptr;
  ChapterViewHooks* hooks = nullptr;  // not owned; may be null
};

}  // namespace zerrin
