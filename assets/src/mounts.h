#pragma once
// The scroll mounts' drawing, shared by the still mounts (画轴) and the animated mount 2001.

#include "paint_kit.h"

#include <QImage>

namespace zerrin::assets {

inline constexpr int kMountSceneries = 30;
inline constexpr int kFirstMountPicture = 524;  // left roller of scenery 0; 525 right, 526 mount

// The mount of scenery b (0..29): brocade border, silk strips and a painting in the middle.
QImage MountPicture(int b);
// The painting alone, as it sits inside the mount of scenery b, at the given size.
QImage MountPainting(int b, int w, int h);
// The brocade border of scenery b around a picture of the given size; the middle is left as
// it is in `image` inside `inner`.
void MountBrocade(QImage& image, int b, const QRect& inner);
QImage RollerPicture(int b, bool right);

}  // namespace zerrin::assets
