#pragma once
// Pixel buffers of a few megabytes (the page's surface, a decoded background and its stretched
// copy) are touched whole on the first paint. Mapped in 2 MB pages where the system offers them
// on request (transparent huge pages in "madvise" mode), the first touch of such a buffer costs
// a handful of page faults instead of one per 4 KB, which on some virtual machines is most of
// the time to the window's first frame. The pixels are those of an ordinary QImage of the same
// size and format (zeros until painted); smaller images, and any failure to map, get one.

#include <QImage>
#include <QSize>

namespace zerrin {

QImage NewLargeImage(QSize size, QImage::Format format);

}  // namespace zerrin
