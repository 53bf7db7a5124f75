// One window per program folder, with the real program: a later start hands its file to the
// window that runs and ends, and the lock and socket of a window that died do not stop the next.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/qt_instance_channel.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

TEST(OneWindow, ALaterStartHandsItsFileToTheRunningWindowAndEnds) {
  test::TempFolder folder("zerrin_one_window");
  InstanceChannel running(folder.folder());
  ASSERT_TRUE(running.Claim());
  QStringList received;
  QObject::connect(&running, &InstanceChannel::fileHandedOver, [&](const QString& file) { received << file; });
  const std::filesystem::path chapter = folder.path() / "第一章.xml";
  std::ofstream(chapter) << "chapter";

  std::atomic<int> status{-2};
  std::thread later([&] { status = test::RunProgram({ZERRIN_EXECUTABLE, "--folder", folder.path().string(), chapter.string()}); });
  const QDeadlineTimer deadline(30'000);
  while ((received.isEmpty() || status == -2) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  later.join();
  EXPECT_EQ(status, 0) << "the later start ends once its file is taken";
  EXPECT_EQ(received, QStringList{QString::fromStdString(chapter.string())});
}

TEST(OneWindow, AWindowThatDiedLeavesNothingThatStopsTheNextStart) {
  test::TempFolder folder("zerrin_one_window");
  InstanceChannel probe(folder.folder());
  {
    test::ChildProcess first({ZERRIN_EXECUTABLE, "--folder", folder.path().string()});
    ASSERT_TRUE(probe.HandOver({}, 30'000)) << "the first window answers";
    ASSERT_TRUE(first.Running());
    first.Crash();  // its lock file and socket stay behind
  }
  ASSERT_TRUE(QFile::exists(probe.socketPath()));

  test::ChildProcess next({ZERRIN_EXECUTABLE, "--folder", folder.path().string()});
  EXPECT_TRUE(probe.HandOver({}, 30'000)) << "the next start owns the folder and answers";
  EXPECT_TRUE(next.Running()) << "it opened its window instead of handing over to the dead one";
}

}  // namespace
}  // namespace zerrin
