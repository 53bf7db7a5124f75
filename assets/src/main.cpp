// Lays out the program folder's data: `assetgen --out PROGRAM_FOLDER --unihan READINGS.bz2
// [--only PATH_PREFIX]`. Needs a Qt platform (QT_QPA_PLATFORM=offscreen will do) for fonts.

#include "generator.h"
#include "paint_kit.h"
#include "platform/runtime_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

namespace zerrin::assets {

// Drawing is deferred until run is called on a worker thread. A null image counts as a failed job.
Job PictureJob(QString path, std::function<QImage()> draw, int quality) {
  return Job{std::move(path), [draw = std::move(draw), quality](const QString& full) {
               const QImage image = draw();
               return !image.isNull() && SavePicture(image, full, quality);
             }};
}

}  // namespace zerrin::assets

int main(int argc, char** argv) {
  using namespace zerrin::assets;
  zerrin::EnsureRuntimeFolder();  // a build machine without a login session has none
  QGuiApplication app(argc, argv);
  QString out, unihan, only;
  const QStringList args = app.arguments();
  // Arguments are read as flag and value pairs. Unknown flags are skipped along with their value,
  // a last flag without a value is ignored, and a repeated flag keeps its last value.
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == u"--out") out = args[i + 1];
    else if (args[i] == u"--unihan") unihan = args[i + 1];
    else if (args[i] == u"--only") only = args[i + 1];
  }
  if (out.isEmpty() || unihan.isEmpty()) {
    std::fprintf(stderr, "usage: assetgen --out PROGRAM_FOLDER --unihan Unihan_Readings.txt.bz2 [--only PREFIX]\n");
    return 2;
  }

  std::vector<Job> jobs;
  AddBackgroundJobs(jobs);
  AddFrameJobs(jobs);
  AddMountJobs(jobs);
  AddButtonJobs(jobs);
  AddResourceJobs(jobs);
  AddPendantJobs(jobs);
  AddExtraJobs(jobs);
  AddPinyinJob(jobs, unihan);
  // A prefix such as "control/IMG/画轴" keeps only the mount jobs.
  if (!only.isEmpty())
    std::erase_if(jobs, [&](const Job& j) { return !j.path.startsWith(only); });

  // Folders first, on one thread; then the files on all cores, largest jobs spread evenly.
  const QDir root(out);
  // The set keeps one entry per folder, so each folder is created once. This happens before any
  // worker starts, so no two threads create folders at the same time.
  std::set<QString> folders;
  for (const Job& j : jobs) folders.insert(QFileInfo(j.path).path());
  for (const QString& f : folders) {
    // mkpath also makes missing parents; a failure stops the run before any file is written.
    if (!root.mkpath(f)) {
      std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(root.filePath(f)));
      return 1;
    }
  }

  QElapsedTimer timer;
  timer.start();
  std::atomic<std::size_t> next{0};
  std::mutex failMutex;
  QStringList failed;
  // Clamped to between 2 and 4 threads; hardware_concurrency returns 0 when unknown, which gives
  // 2.
  const unsigned threads = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      // The atomic post-increment gives each job index to exactly one thread, in list order, until
      // the list runs out.
      for (std::size_t i = next++; i < jobs.size(); i = next++) {
        if (!jobs[i].run(root.filePath(jobs[i].path))) {
          // Workers share the failure list, so appends are serialised by the mutex.
          std::lock_guard lock(failMutex);
          failed << jobs[i].path;
        }
      }
    });
  }
  for (auto& t : pool) t.join();

  for (const QString& f : failed) std::fprintf(stderr, "assetgen: failed to write %s\n", qPrintable(f));
  // Reports only the files that were written.
  std::printf("assetgen: %zu files in %.1f s\n", jobs.size() - static_cast<std::size_t>(failed.size()),
              timer.elapsed() / 1000.0);
  return failed.isEmpty() ? 0 : 1;
}
