#pragma once
// Which picture is the page's background. The default set is made for the 1000-pixel page;
// the wide set holds the same designs, under the same file names, laid out for a wide screen,
// so wide mode shows them instead of stretching the default ones. Pure: nothing here touches
// the file system.

#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// The folder of the default set or the wide set under `programFolder` (which ends with "/"),
// ending with "/".
std::u16string BackgroundFolder(std::u16string_view programFolder, bool wide);

// The picture of background `index`, where `defaultSet` is the default set as listed (paths in
// the default folder, in listing order): that path, or in wide mode the picture of the same
// name in the wide folder. Empty when `index` is outside the set.
std::u16string BackgroundPicture(std::u16string_view programFolder, bool wide, int index,
                                 const std::vector<std::u16string>& defaultSet);

}  // namespace zerrin
