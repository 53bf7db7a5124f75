#pragma once
// The page view as the start-up and shut-down order of the shell sees it: what its first
// update and its end do, in the order the shell calls them. The page controller implements it;
// tests implement it with recorders. All calls come on the user-interface thread.
//
// A step whose subsystem has not been built yet is still called at its place; its
// implementation is then empty and names the subsystem that fills it in.

#include <string>

#include "document/page_geometry.h"
#include "platform/manual_reset_event.h"

namespace zerrin {

// Style numbers of the page decorations as they were created.
struct PageDecorations {
  int ruleLine = 0;
  int bannerLine = 0;
};

// What the page's drawn screens are built from.
struct ScreenSetup {
  std::u16string faceName;       // the chapter face (empty = default)
  std::u16string codeFaceName;   // the face of program source lines (empty = as the text)
  std::u16string lockLabel;      // label of the lock-password entry
  int backgroundIndex = -1;      // within the default background set; -1 = none
  PageGeometry geometry;         // text sizes from the settings
};

class PageViewSteps {
 public:
  virtual ~PageViewSteps() = default;

  // The window's own preparation (cursor, focus, scroll sizes, enabled) with the working
  // state cleared.
  virtual void PrepareWindow() = 0;
  // The scroll-mount bars and the rule line.
  virtual PageDecorations CreatePageDecorations() = 0;
  // Only when the settings file exists: the number of pictures in the default background set.
  virtual int ListDefaultBackgrounds() = 0;
  // Starts the view's speech engine once and returns how many voices it lists; SelectVoice
  // gets a position inside that list.
  virtual int StartSpeechEngine() = 0;
  virtual void SelectVoice(int index) = 0;
  // The voice the engine chose as it started (its Mandarin voice when installed), -1 for none.
  virtual int EngineVoice() const { return -1; }
  // The speaking rate of reading aloud (-10 .. 10); the voice chosen on the page since start-up
  // (-1: none chosen), written back to the settings at shut-down.
  virtual void SetSpeakingRate(int /*rate*/) {}
  virtual int ChosenVoice() const { return -1; }
  virtual void BuildButtonBars() = 0;
  virtual void StartRepaintTicker() = 0;
  virtual void CreateDrawingSurface() = 0;
  // The chapter page root, the navigation bar, the library page, the lock entry.
  virtual void BuildScreens(const ScreenSetup& setup) = 0;
  virtual void ShowLibraryPage() = 0;
  virtual void LayOutPage() = 0;
  virtual void Repaint() = 0;

  // Shut-down. Each worker's idle event is signalled while it is idle; a stop request makes a
  // running worker finish and signal it. The events outlive every worker.
  virtual void RequestPictureWorkerStop() = 0;
  virtual const ManualResetEvent& PictureWorkerIdle() const = 0;
  virtual void RequestRepaintTickerStop() = 0;
  virtual const ManualResetEvent& RepaintTickerIdle() const = 0;
  // Marks the view as closing, which tells the read-aloud worker to stop.
  virtual void MarkClosing() = 0;
  virtual const ManualResetEvent& ReadingWorkerIdle() const = 0;
  // Frees every drawn screen and the chapter tree.
  virtual void FreeScreens() = 0;
  virtual void WriteBookmarks() = 0;
};

}  // namespace zerrin
