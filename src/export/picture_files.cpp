/*
 * Builds the paths of the picture export from the platform path helpers. Names for new animations
 * are picked by random draws checked against the files present, with a counting scan as the
 * fallback.
 */
#include "export/picture_files.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::u16string Number(int n) { return Utf8ToWide(std::to_string(n)); }

std::u16string FreeNumberedGif(std::u16string_view folder, int upTo, std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, upTo);
  std::u16string path;
  // The folder cannot hold every name; after that many draws take the first free one.
  for (int tries = 0; tries < 4 * (upTo + 1); ++tries) {
    // Draws may repeat; with upTo 999 there are 4000 tries before the loop below takes the lowest
    // free number from 0 upward.
    path = JoinPath(folder, u"0_" + Number(pick(random)) + u".gif");
    if (!FileExists(path)) return path;
  }
  for (int n = 0;; ++n) {
    path = JoinPath(folder, u"0_" + Number(n) + u".gif");
    if (!FileExists(path)) return path;
  }
}

}  // namespace

bool IsPictureFileName(std::u16string_view name) {
  // Matching is by substring anywhere in the name, so "a.png.txt" also counts; FolderPictures
  // instead compares the lower-cased extension.
  for (std::u16string_view ext : {u".jpg", u".jpeg", u".bmp", u".png"})
    if (name.find(ext) != std::u16string_view::npos) return true;
  return false;
}

std::u16string PictureFolder(std::u16string_view programFolder) { return FolderPath(JoinPath(programFolder, u"图像")); }

std::u16string NumberedBitmapPath(std::u16string_view pictureFolder, int n) {
  return JoinPath(pictureFolder, Number(n) + u".bmp");
}

std::u16string TakeAnimationPath(std::u16string_view folder, std::mt19937& random) {
  const std::u16string main = JoinPath(folder, u"0.gif");
  if (!FileExists(main)) return main;
  const std::u16string aside = FreeNumberedGif(folder, 9999, random);
  std::error_code error;
  // A failed rename only sets error; the existence check below, not the error code, decides which
  // path is returned.
  std::filesystem::rename(ToPath(main), ToPath(aside), error);
  if (!FileExists(main)) return main;
  return FreeNumberedGif(folder, 999, random);
}

std::vector<std::u16string> FolderPictures(std::u16string_view folder) {
  std::vector<std::u16string> paths;
  if (folder.empty()) return paths;
  for (const FolderEntry& entry : ListFolderSorted(FolderPath(folder))) {
    if (entry.isFolder) continue;
    const std::u16string ext = AsciiLower(PathExtension(entry.name));
    if (ext == u".bmp" || ext == u".jpg" || ext == u".jpeg" || ext == u".png") paths.push_back(JoinPath(folder, entry.name));
  }
  return paths;
}

}  // namespace zerrin
