/*
 * Allocates big QImage buffers as anonymous mappings aligned to 2 MB and advised onto huge pages.
 * The QImage owns the mapping through a cleanup callback that unmaps it and frees its record.
 * Small images, mapping failures and systems without MADV_HUGEPAGE get an ordinary QImage.
 */
#include "platform/large_image.h"

#include <sys/mman.h>

#include <cstdint>

namespace zerrin {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

struct Mapping {
  void* address;
  std::size_t length;
};

void Unmap(void* info) {
  const Mapping* mapping = static_cast<Mapping*>(info);
  munmap(mapping->address, mapping->length);
  delete mapping;
}

}  // namespace

QImage NewLargeImage(QSize size, QImage::Format format) {
  if (size.isEmpty() || format == QImage::Format_Invalid) return QImage(size, format);
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows are padded to 32 bits: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const qsizetype bytesPerLine = (qsizetype{size.width()} * depth + 31) / 32 * 4;
  const std::size_t bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
  if (bytes < kHugePage) return QImage(size, format);
#ifdef MADV_HUGEPAGE
  // Mapped a huge page longer than needed, then cut to a huge-page boundary at both ends.
  const std::size_t length = RoundUp(bytes, kHugePage);
  // One extra huge page of slack guarantees that an aligned window of `length` bytes fits inside
  // the mapping.
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return QImage(size, format);
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  // Unmaps the head before the boundary and the tail after the window, keeping exactly `length`
  // aligned bytes; anonymous pages start zeroed.
  if (aligned > start) munmap(raw, aligned - start);
  if (const std::uintptr_t end = start + length + kHugePage; end > aligned + length)
    munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  void* address = reinterpret_cast<void*>(aligned);
  madvise(address, length, MADV_HUGEPAGE);
  auto* mapping = new Mapping{address, length};
  // QImage calls Unmap with `mapping` once the last copy sharing this buffer lets go of it.
  QImage image(static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, format, Unmap, mapping);
  if (!image.isNull()) return image;
  Unmap(mapping);  // refused: nothing owns the buffer
  return QImage(size, format);
#else
  return QImage(size, format);
#endif
}

}  // namespace zerrin
