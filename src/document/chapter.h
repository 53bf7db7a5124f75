#pragma once
// A chapter in memory: its tree, where the caret stands in it, and what the last read and save
// of its file found. The page view owns one for the chapter on display; the command line and
// tests make their own.

#include "document/chunk.h"

namespace zerrin {

struct Chapter {
  ChunkPtr root;                      // null until a chapter is read or made
  chunk* currentBlock = nullptr;      // inside `root`, or null
  charItem* currentChar = nullptr;    // inside `currentBlock`, or null
  bool modified = false;    // set by every edit; a save writes nothing while it is clear
  int columnDistance = 50;  // "ColumnDis" of the file read
  int inputCount = 0;       // "Count_Input" of the last save
  // Read from a file that did not decode or parse whole: it holds what could be read, is shown
  // for reading only and is never saved (over that file or anywhere).
  bool damaged = false;
};

}  // namespace zerrin
