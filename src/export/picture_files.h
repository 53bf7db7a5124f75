#pragma once
// Names of the picture export: which files count as pictures, the picture folder and its
// numbered bitmaps, and the name of a new animation that keeps the earlier ones.

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// True when `name` contains ".jpg", ".jpeg", ".bmp" or ".png" (exactly these lower-case texts).
bool IsPictureFileName(std::u16string_view name);

// programFolder + "图像/" (programFolder ends with "/").
std::u16string PictureFolder(std::u16string_view programFolder);
// folder + n + ".bmp".
std::u16string NumberedBitmapPath(std::u16string_view pictureFolder, int n);

// The path a new animation is written to: folder + "0.gif". An existing "0.gif" is first moved
// to "0_<r>.gif" (r drawn from 0..9999 again while that name is taken) so that earlier
// animations stay. When a "0.gif" is still there afterwards (it could not be moved), the new
// animation goes to "0_<r>.gif" with r from 0..999 instead, again a name not taken.
std::u16string TakeAnimationPath(std::u16string_view pictureFolder, std::mt19937& random);

// The pictures of a folder that a folder animation is made of: every file whose extension is
// bmp, jpg, jpeg or png (any case), full paths in name order.
std::vector<std::u16string> FolderPictures(std::u16string_view folder);

}  // namespace zerrin
