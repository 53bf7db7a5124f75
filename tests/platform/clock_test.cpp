/*
 * Checks that SystemClock's wall seconds match std::time within one second, that SleepFor advances
 * the steady milliseconds by at least the amount asked, and that a negative sleep returns at once.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zerrin {
namespace {

TEST(SystemClockTest, WallClockIsTheEpochClockAndSleepingMovesTheSteadyOne) {
  SystemClock clock;
  EXPECT_LE(std::abs(clock.WallSeconds() - static_cast<std::int64_t>(std::time(nullptr))), 1);
  const std::int64_t before = clock.SteadyMilliseconds();
  clock.SleepFor(30);
  EXPECT_GE(clock.SteadyMilliseconds() - before, 30);
  const std::int64_t after = clock.SteadyMilliseconds();
  clock.SleepFor(-5);  // nothing to wait for
  EXPECT_LT(clock.SteadyMilliseconds() - after, 20);
}

}  // namespace
}  // namespace zerrin
