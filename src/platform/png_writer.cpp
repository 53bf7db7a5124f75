/*
 * Runs a bounded producer-consumer queue: Submit copies each picture in and blocks at the limit,
 * and workers take jobs and save them with the mutex released. One condition variable wakes every
 * side on each change. busy_ counts jobs taken off the queue but not yet written, so Finish waits
 * for both to reach zero.
 */
#include "platform/png_writer.h"

#include <algorithm>

namespace zerrin {

PngWriter::PngWriter(int threads) : limit_(static_cast<std::size_t>(2 * std::max(1, threads))) {
  for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { Work(); });
}

PngWriter::~PngWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void PngWriter::Submit(const QImage& picture, const QString& path) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queue_.size() < limit_; });
  queue_.push_back(Job{picture.copy(), path});
  changed_.notify_all();
}

Status PngWriter::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
  if (failed_.isEmpty()) return Ok();
  return MakeError(ErrorCode::WriteFailed, failed_.toStdU16String());
}

void PngWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    changed_.notify_all();
    lock.unlock();
    const bool written = job.picture.save(job.path, "PNG", kQuality);
    lock.lock();
    --busy_;
    // Only the first failing path is kept; later failures are dropped.
    if (!written && failed_.isEmpty()) failed_ = job.path;
    changed_.notify_all();
  }
}

}  // namespace zerrin
