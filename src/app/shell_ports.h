#pragma once
// What the start-up and shut-down order drives besides the page view (page_view_steps.h): the
// application and the main frame, each seen through the few steps it takes part in. The Qt
// classes implement these; tests implement them with recorders. All calls come on the
// user-interface thread. A step whose part of the program is not built yet keeps its place in
// the order with an empty implementation that names the part filling it in.

#include <string>

#include "app/process_values.h"
#include "view/core/page/page_view_steps.h"

namespace zerrin {

class FrameSteps;

// The windows CreateMainFrame made; owned by the application, alive until FrameSteps::Destroy.
struct ShellWindows {
  FrameSteps* frame = nullptr;
  PageViewSteps* view = nullptr;
};

class ApplicationSteps {
 public:
  virtual ~ApplicationSteps() = default;
  // Early in start-up and last in shut-down: the colour schemes of "control/Color.xml". The file
  // also records the code size in effect at exit (`codeSize`), though nothing reads it back.
  // Reading returns the file's path when the file is damaged (the built-in colours are then in
  // use), else nothing.
  virtual std::u16string ReadColourSchemes() = 0;
  virtual void WriteColourSchemes(int codeSize) = 0;
  // Creates the frame with its splitter and both panes. Null windows when they could not be
  // made; start-up then fails.
  virtual ShellWindows CreateMainFrame() = 0;
  // Once the frame is up: the name the desktop shows for the application.
  virtual void SetApplicationName(const std::u16string& name) = 0;
  // Shows `message` to the user and waits until it is read.
  virtual void Tell(const std::u16string& message) = 0;
};

class FrameSteps {
 public:
  virtual ~FrameSteps() = default;
  // The frame's creation: the update check runs in its own thread from here on.
  virtual void StartUpdateCheck() = 0;
  virtual void Hide() = 0;
  // Top of the z-order at the rectangle's position, then moved and sized to it, repainted.
  virtual void PlaceMainWindow(const WindowRect& rect) = 0;
  virtual void SetWindowText(const std::u16string& text) = 0;
  // The width the library tree opens at; the reader changes it by dragging the open tree.
  virtual void SetTreeOpenWidth(int width) = 0;
  virtual int TreeOpenWidth() const = 0;
  virtual void ShowAndUpdate() = 0;
  // Destroys the frame and its panes. The view's own shut-down steps have run already.
  virtual void Destroy() = 0;
};

}  // namespace zerrin
