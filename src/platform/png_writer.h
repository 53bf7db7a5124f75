#pragma once
// Writes pictures as PNG files on worker threads, so painting the next picture and compressing
// the last ones overlap (compressing a textured page takes ten times as long as painting it).
// At most `threads` pictures are compressed at once and at most twice that many wait; Submit
// blocks while the queue is full. Submit and Finish are called from one thread.

#include <QImage>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/result.h"

namespace zerrin {

class PngWriter final {
 public:
  // Zlib's faster levels: a page picture compresses three times as fast for 10 % more bytes.
  static constexpr int kQuality = 80;

  explicit PngWriter(int threads = static_cast<int>(std::thread::hardware_concurrency()));
  // Waits for every submitted picture.
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // `picture` is copied, so the caller may paint on in its own image at once.
  void Submit(const QImage& picture, const QString& path);
  // Waits until every submitted picture is written; WriteFailed naming the first file that
  // could not be written.
  Status Finish();

 private:
  struct Job {
    QImage picture;
    QString path;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::size_t limit_;
  int busy_ = 0;
  bool stopping_ = false;
  QString failed_;
  std::vector<std::thread> workers_;
};

}  // namespace zerrin
