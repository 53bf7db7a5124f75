#pragma once
// Animated GIFs written into the picture folder: the page animation joined from its numbered
// frame bitmaps, and an animation made of a folder's pictures.

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_tools.h"
#include "platform/result.h"

namespace zerrin {

// The delay of a frame when nothing else gives one, in hundredths of a second.
inline constexpr std::uint16_t kBaseFrameDelay = 50;

// Writes `gif` under the name TakeAnimationPath gives (creating the folder); the path written.
Result<std::u16string> WriteAnimation(std::u16string_view pictureFolder, std::string_view gif, std::mt19937& random);

// The frame bitmaps 0 .. count - 1 of `pictureFolder` (NumberedBitmapPath) as one looping GIF.
// Frame i is shown for delays[i % delays.size()], or kBaseFrameDelay when there are none. A frame
// that cannot be read ends the animation at the frames before it. The frame files are deleted
// once the GIF is written, and only then: a failed run leaves them for another try.
// Errors: frame 0 unreadable (nothing written), the GIF not writable.
Result<std::u16string> JoinFrameFiles(std::u16string_view pictureFolder, int count, std::span<const std::uint16_t> delays,
                                      std::mt19937& random);

struct FolderAnimation {
  std::string gif;     // the whole file
  int frames = 0;
  int skipped = 0;     // pictures that could not be decoded
};

// One frame per picture, in the order given, each shown for `delay`; pictures whose size
// differs from the first one's are stretched to it. Pictures that do not decode are left out.
// Error when none decodes.
Result<FolderAnimation> EncodeFolderAnimation(std::span<const std::u16string> pictures, ImageTools& tools,
                                              std::uint16_t delay = kBaseFrameDelay);

}  // namespace zerrin
