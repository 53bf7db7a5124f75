/*
 * Turns a picture number into the files that may hold it, by numeric range, and draws the first
 * that loads. Pictures are loaded from the PictureSource on every draw. Animated ranges step one
 * of two counters that every picture in that range shares. Dropped files get numbers from
 * kFirstDroppedPicture by their position in a list that only grows. Pattern bitmaps are loaded
 * once into a map, and a missing one is stored as null so it is not looked for again.
 */
#include "view/core/paint/picture_book.h"

#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {

// For example, 1500 yields only a .gif, 700 only a .jpg, and 300 yields either one bamboo-slip
// .jpg or the frame-style .jpg then .png.
std::vector<std::u16string> PictureCandidates(int n, bool bambooSlips, const PictureFolders& folders) {
  const std::u16string img = JoinPath(folders.programFolder, u"control/IMG");
  const std::u16string number = Format(u"%d", n);
  // The paths are built before this check, but nothing is returned for zero or negative numbers.
  if (n <= 0) return {};
  if (n > 1000) return {JoinPath(img, u"动态/" + number + u".gif")};
  if (n > 500) return {JoinPath(img, u"画轴/" + number + u".jpg")};
  if (bambooSlips) return {JoinPath(img, u"Pram/竹简/" + number + u".jpg")};
  // The file lies in program folder, then control/IMG/Pram, then the current frame style, then n.
  // The .jpg is tried before the .png.
  const std::u16string frames = JoinPath(JoinPath(JoinPath(img, u"Pram"), folders.frameStyle), number);
  return {frames + u".jpg", frames + u".png"};
}

std::vector<std::u16string> ButtonPictureCandidates(int n, const PictureFolders& folders) {
  if (n <= 0) return {};
  const std::u16string base = JoinPath(folders.programFolder, u"control/IMG/Button/0/" + Format(u"%d", n));
  return {base + u".png", base + u".jpg"};
}

int MarkPatternResource(int mark) {
  static constexpr int kByMark[] = {264, 263, 262, 261, 260, 258, 257, 265, 266, 267, 268,
                                    269, 270, 271, 272, 273, 274, 275, 276, 277, 307};
  // Marks 1 to 21 index the table at mark - 1; every other mark, including 0 and negatives, maps
  // to 278.
  if (mark >= 1 && mark <= 21) return kByMark[mark - 1];
  return 278;
}

PictureBook::PictureBook(PictureSource& source, PictureFolders folders)
    : source_(source), folders_(std::move(folders)) {}

// The search is linear, and a path seen before keeps its number. The first distinct path gets
// 30001, the second 30002.
int PictureBook::NumberFor(const std::u16string& path) {
  for (std::size_t i = 0; i < dropped_.size(); ++i)
    if (dropped_[i] == path) return kFirstDroppedPicture + static_cast<int>(i);
  dropped_.push_back(path);
  return kFirstDroppedPicture + static_cast<int>(dropped_.size()) - 1;
}

bool PictureBook::Draw(Canvas& canvas, int n, const IntRect& target, bool bambooSlips, int frame) {
  if (n >= kFirstDroppedPicture) {
    // Dropped pictures show their first frame and leave the animation counters alone.
    const std::size_t i = static_cast<std::size_t>(n - kFirstDroppedPicture);
    // A number past the end of the list draws nothing and returns false.
    std::unique_ptr<Picture> picture = i < dropped_.size() ? source_.Load(dropped_[i]) : nullptr;
    if (!picture) return false;
    canvas.DrawPicture(*picture, 0, target);
    return true;
  }
  for (const std::u16string& path : PictureCandidates(n, bambooSlips, folders_)) {
    std::unique_ptr<Picture> picture = source_.Load(path);
    if (!picture) continue;
    const int count = picture->FrameCount();
    int shown = 0;
    // A picture above 2000 uses an explicit frame when one is given, without touching the counter.
    if (n > 2000 && frame >= 0) {
      shown = frame % count;
    } else if (n > 1000) {
      // Each counter is shared by every picture in its range. Every draw of any such picture
      // advances it, so two pendants drawn in one paint step it twice. With 4 frames, a counter at
      // 3 wraps to 0.
      int& counter = n > 2000 ? animatedCounter_ : pendantCounter_;
      counter = (counter + 1) % count;
      shown = counter;
    }
    // Pictures up to 1000 always show frame 0.
    canvas.DrawPicture(*picture, shown, target);
    return true;
  }
  return false;
}

bool PictureBook::DrawButton(Canvas& canvas, int n, const IntRect& target) {
  for (const std::u16string& path : ButtonPictureCandidates(n, folders_)) {
    if (std::unique_ptr<Picture> picture = source_.Load(path)) {
      canvas.DrawPicture(*picture, 0, target);
      return true;
    }
  }
  return false;
}

const Picture* PictureBook::Pattern(int resource) {
  auto it = patterns_.find(resource);
  if (it == patterns_.end()) {
    const std::u16string base = JoinPath(folders_.programFolder, u"control/IMG/Res/" + Format(u"%d", resource));
    std::unique_ptr<Picture> picture = source_.Load(base + u".png");
    // A null result is stored in the map as well, so the later lookup finds it and returns null
    // without loading again.
    if (!picture) picture = source_.Load(base + u".bmp");
    it = patterns_.emplace(resource, std::move(picture)).first;
  }
  return it->second.get();
}

}  // namespace zerrin
