/*
 * Sizes the page and the window from the measured screen. For example, a 1920x1080 screen with
 * 1040 available gives TaskbarHeight 40, PageHeight 1040 and the window at x 460.
 */
#include "app/process_values.h"

namespace zerrin {

int TaskbarHeightFor(const ScreenGeometry& screen) {
  const int taken = screen.height - screen.availableHeight;
  return taken > 0 ? taken : kTaskbarFallback;
}

void ApplyWindowMode(ProcessValues& values, const ScreenGeometry& screen) {
  values.PageHeight = screen.height - values.TaskbarHeight;
  values.PageWidth = 1000;
}

WindowRect MainWindowRect(const ProcessValues& values, const ScreenGeometry& screen) {
  return {(screen.width - values.PageWidth) / 2, 0, values.PageWidth, values.PageHeight};
}

}  // namespace zerrin
