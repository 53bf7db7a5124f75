#pragma once
// The GUI application that the drawing commands need to read pictures and draw text, though
// they open no window.

#include <QGuiApplication>

namespace zerrin::cli {

// Started for the life of a command: offscreen when there is no display (and QT_QPA_PLATFORM
// names no platform), with the faces' substitutes installed.
class DrawingApplication {
 public:
  DrawingApplication();

 private:
  // Set before the application starts: it picks its platform once.
  struct OffscreenWithoutDisplay {
    OffscreenWithoutDisplay();
  } platform_;
  char name_[7] = "zerrin";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  QGuiApplication app_;
};

}  // namespace zerrin::cli
