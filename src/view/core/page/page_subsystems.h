#pragma once
// The subsystems that act on the page through its buttons and commands but are built on their
// own: HTML export, reading aloud, the library search, editing with the clipboard, word count,
// the library tree and the page layers. The page calls them through these interfaces; each
// method does nothing until its subsystem supplies an implementation, so a button or command
// whose subsystem is missing is inert rather than absent.

#include <string_view>

#include "platform/manual_reset_event.h"

namespace zerrin {

class HtmlExport {
 public:
  virtual ~HtmlExport() = default;
  // Writes the HTML page of the chapter on display and opens it.
  virtual void WriteAndOpen() {}
};

class ReadingAloud {
 public:
  virtual ~ReadingAloud() = default;
  virtual void StartOrStop() {}
  virtual void ToggleVoiceList() {}
  // Stops reading and waits until it has ended; before the tree on display is replaced,
  // cleared or saved.
  virtual void StopAndWait() {}
  // Start-up: starts the speech engine and returns how many voices it lists; then the voice at
  // `index` of that list is chosen.
  virtual int StartEngine() { return 0; }
  virtual void SelectVoice(int /*index*/) {}
  virtual int ChosenVoice() const { return -1; }
  // The voice the engine selected as it started, -1 for its unnamed default.
  virtual int EngineVoice() const { return -1; }
  virtual void SetRate(int /*rate*/) {}
  // Shut-down: reading is told to stop; Idle (null: no worker) is signalled once it has.
  virtual void RequestStop() {}
  virtual const ManualResetEvent* Idle() const { return nullptr; }
};

class LibrarySearch {
 public:
  virtual ~LibrarySearch() = default;
  // Searches the library for `text` (never empty) as search kind `kind` (0 .. 5).
  virtual void Search(std::u16string_view /*text*/, int /*kind*/) {}
};

class PageEditing {
 public:
  virtual ~PageEditing() = default;
  virtual void Copy() {}
  virtual void Cut() {}
  virtual void Paste() {}
  // The chapter is about to be changed by an edit made elsewhere (an annotation, a commentary
  // paragraph, a paragraph's face), which undo should be able to take back. False: the chapter
  // is for reading only and the edit must not be made.
  virtual bool RecordUndoStep() { return true; }
};

class LibraryTreeLink {
 public:
  virtual ~LibraryTreeLink() = default;
  // Selects the next chapter in the library tree, which then loads it.
  virtual void SelectNextChapter() {}
};

class PageLayers {
 public:
  virtual ~PageLayers() = default;
  // A layer command (nudges, sizes, new text layers, layer switches, picture export).
  virtual void Command(int /*id*/) {}
};

// The set the page uses; the defaults do nothing.
struct PageSubsystems {
  HtmlExport* html = nullptr;
  ReadingAloud* reading = nullptr;
  LibrarySearch* search = nullptr;
  PageEditing* editing = nullptr;
  LibraryTreeLink* tree = nullptr;
  PageLayers* layers = nullptr;
};

}  // namespace zerrin
