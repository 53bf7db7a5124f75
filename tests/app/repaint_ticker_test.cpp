/*
 * Tests RepaintTicker, which calls its callback every period on a thread of its own once started.
 * Its Idle event is set before Start and again once RequestStop has ended the thread. After a
 * stop, Start does nothing.
 */
#include "view/core/paint/repaint_ticker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zerrin {
namespace {

using namespace std::chrono_literals;

TEST(RepaintTicker, TicksUntilToldToStopThenSignalsIdle) {
  std::atomic<int> ticks{0};
  RepaintTicker ticker([&] { ++ticks; }, 10ms);
  EXPECT_TRUE(ticker.Idle().IsSet());  // idle before it starts
  ticker.Start();
  EXPECT_FALSE(ticker.Idle().IsSet());
  while (ticks < 3) std::this_thread::sleep_for(1ms);

  ticker.RequestStop();
  ASSERT_TRUE(ticker.Idle().WaitFor(2s));
  const int stopped = ticks;
  std::this_thread::sleep_for(40ms);
  EXPECT_EQ(ticks, stopped);  // nothing ticks after the idle event
  ticker.Start();             // a stopped ticker stays stopped
  EXPECT_TRUE(ticker.Idle().IsSet());
}

TEST(RepaintTicker, AStopDoesNotWaitForTheNextPeriod) {
  // The period is one hour. The stop must wake the waiting thread, otherwise WaitFor would time
  // out.
  RepaintTicker ticker([] {}, std::chrono::hours(1));
  ticker.Start();
  ticker.RequestStop();
  EXPECT_TRUE(ticker.Idle().WaitFor(10s));
}

TEST(RepaintTicker, DestroyingARunningTickerJoinsIt) {
  std::atomic<int> ticks{0};
  {
    RepaintTicker ticker([&] { ++ticks; }, 1ms);
    ticker.Start();
    while (ticks < 1) std::this_thread::sleep_for(1ms);
  }
  const int after = ticks;
  std::this_thread::sleep_for(20ms);
  // Leaving the scope destroyed the running ticker. The absence of later ticks shows its thread
  // was ended and joined, not left running.
  EXPECT_EQ(ticks, after);
}

}  // namespace
}  // namespace zerrin
