/*
 * Loads the program folder's colour file and, when present, its settings file, then builds a page
 * controller over a NoPageWindow with Qt picture and glyph sources, sized to the given width.
 * Members initialise in declaration order, so colours and settings are ready before page takes
 * colours.current.
 */
#include "cli/windowless_page.h"

#include "codecolour/colour_file.h"
#include "platform/profile_file.h"

namespace zerrin::cli {

namespace {

ColourState ColoursOf(const std::u16string& programFolder) {
  ColourState colours;
  LoadColourFile(ColourFilePath(programFolder), colours);
  return colours;
}

Settings SettingsOf(const std::u16string& programFolder) {
  Settings settings;
  // Without a settings file, the default-constructed Settings are kept.
  if (const ProfileFile file(SettingsPath(programFolder)); file.exists()) ReadViewSettings(file, settings);
  return settings;
}

}  // namespace

WindowlessPage::WindowlessPage(const std::u16string& programFolder, int width, int height)
    : colours(ColoursOf(programFolder)),
      settings(SettingsOf(programFolder)),
      page(window, PageServices{.programFolder = programFolder, .pictures = pictures, .colours = colours.current, .glyphs = &glyphs}) {
  page.Resize(width, height);
  page.SetPageWidth(width);
}

ScreenSetup WindowlessPage::SettingsSetup() {
  ScreenSetup setup;
  // Index 0 is the first default background; -1 when the page lists none.
  setup.backgroundIndex = page.ListDefaultBackgrounds() > 0 ? 0 : -1;
  setup.geometry = PageGeometryFrom(settings);
  return setup;
}

}  // namespace zerrin::cli
