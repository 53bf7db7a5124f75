#pragma once
// The page the drawing commands draw: the page controller without a window, as the window's
// first update leaves it.

#include "app/settings.h"
#include "codecolour/colour_settings.h"
#include "platform/qt_canvas.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_window.h"

namespace zerrin::cli {

// The program folder's colours and view settings, and a page of `width` x `height` (lines as
// long as the width allows) with no screens yet.
struct WindowlessPage {
  WindowlessPage(const std::u16string& programFolder, int width, int height);

  // The screens as the settings lay them out, on the first picture of the default backgrounds;
  // the caller adds what else it takes from the settings and builds them.
  ScreenSetup SettingsSetup();

  ColourState colours;
  Settings settings;
  NoPageWindow window;
  QtPictureSource pictures;
  QtGlyphMetrics glyphs;
  PageController page;
};

}  // namespace zerrin::cli
