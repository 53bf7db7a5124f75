#pragma once
// Numbered pictures: which file paints picture n, and drawing it with the animated pictures'
// shared frame counters; the annotation pattern bitmaps by mark number.
//
// Folders below the program folder:
//   control/IMG/动态/n.gif         n > 1000, animated
//   control/IMG/画轴/n.jpg         500 < n <= 1000, scroll mounts
//   control/IMG/Pram/竹简/n.jpg    n <= 500 for bamboo-slip trees
//   control/IMG/Pram/<style>/n.jpg, else n.png   n <= 500, the current frame style
//   control/IMG/Res/r.png          pattern bitmap r (r.bmp is taken as well)
//
// Pictures are loaded from disk when drawn; the pattern bitmaps, which stand for pictures built
// into the program, are loaded once. A PictureBook belongs to the interface thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zerrin {

struct PictureFolders {
  std::u16string programFolder;       // ends with "/"
  std::u16string frameStyle = u"默认";  // folder of control/IMG/Pram for frames
};

// The files that may hold picture n, in the order they are tried (empty for n <= 0).
std::vector<std::u16string> PictureCandidates(int n, bool bambooSlips, const PictureFolders& folders);

// The files that may hold button picture n: control/IMG/Button/0/n.png, else n.jpg.
std::vector<std::u16string> ButtonPictureCandidates(int n, const PictureFolders& folders);

// The pattern bitmap of an annotation mark: 1..21 by the table of marks, 278 for any other.
int MarkPatternResource(int mark);

class PictureBook {
 public:
  PictureBook(PictureSource& source, PictureFolders folders);
  PictureBook(const PictureBook&) = delete;
  PictureBook& operator=(const PictureBook&) = delete;

  // Draws picture n stretched over `target`. For n > 2000 the frame is `frame` when it is
  // 0 or more, else the next frame of the first shared counter; for 1000 < n <= 2000 the next
  // frame of the second; counters wrap at the picture's frame count. Returns false, drawing
  // nothing, when no file holds picture n.
  bool Draw(Canvas& canvas, int n, const IntRect& target, bool bambooSlips, int frame = -1);

  // A picture file outside the numbered folders (a picture dropped on the page) is drawn by a
  // number of its own, from kFirstDroppedPicture on; the same file keeps its number.
  static constexpr int kFirstDroppedPicture = 30001;
  int NumberFor(const std::u16string& path);

  // Draws button picture n stretched over `target`; false when no file holds it.
  bool DrawButton(Canvas& canvas, int n, const IntRect& target);

  // The pattern bitmap `resource` (null when its file is missing).
  const Picture* Pattern(int resource);

  const PictureFolders& folders() const { return folders_; }
  void SetFrameStyle(std::u16string style) { folders_.frameStyle = std::move(style); }
  PictureSource& source() { return source_; }
  // The frame the pendants showed last.
  int pendantFrame() const { return pendantCounter_; }

 private:
  PictureSource& source_;
  PictureFolders folders_;
  int animatedCounter_ = 0;  // pictures above 2000
  int pendantCounter_ = 0;   // pictures 1001 to 2000
  std::map<int, std::unique_ptr<Picture>> patterns_;
  std::vector<std::u16string> dropped_;  // picture kFirstDroppedPicture + i
};

}  // namespace zerrin
