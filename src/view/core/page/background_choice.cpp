/*
 * Maps a background index to a picture path: the default-set entry as listed or, in wide mode, the
 * file of the same name in the wide folder. No file is opened.
 */
#include "view/core/page/background_choice.h"

#include "platform/path.h"
namespace zerrin {

std::u16string BackgroundFolder(std::u16string_view programFolder, bool wide) {
  return FolderPath(JoinPath(programFolder, wide ? u"control/IMG/背景/宽屏" : u"control/IMG/背景/默认"));
}

std::u16string BackgroundPicture(std::u16string_view programFolder, bool wide, int index,
                                 const std::vector<std::u16string>& defaultSet) {
  if (index < 0 || index >= static_cast<int>(defaultSet.size())) return {};
  const std::u16string& path = defaultSet[static_cast<std::size_t>(index)];
  if (!wide) return path;
  const std::size_t slash = path.find_last_of(u"/\\");
  // Only the text after the last slash or backslash is kept, so "a/b\\c.png" gives "c.png", which
  // is appended to the wide folder.
  const std::u16string_view name = slash == std::u16string::npos ? std::u16string_view(path)
                                                                 : std::u16string_view(path).substr(slash + 1);
  return BackgroundFolder(programFolder, true) + std::u16string(name);
}

}  // namespace zerrin
