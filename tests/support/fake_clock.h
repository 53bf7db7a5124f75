#pragma once
// A clock that moves only when told to. SleepFor returns at once, having moved both clocks by
// the time asked, so paced workers run at full speed in tests. Usable from any thread.

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

namespace zerrin::test {

class FakeClock final : public Clock {
 public:
  std::int64_t WallSeconds() const override { return wallMilliseconds_.load() / 1000; }
  std::int64_t SteadyMilliseconds() const override { return steadyMilliseconds_.load(); }
  void SleepFor(std::int64_t milliseconds) override {
    if (milliseconds <= 0) return;
    slept_ += milliseconds;
    Advance(milliseconds);
  }

  void SetWallSeconds(std::int64_t seconds) { wallMilliseconds_ = seconds * 1000; }
  void Advance(std::int64_t milliseconds) {
    wallMilliseconds_ += milliseconds;
    steadyMilliseconds_ += milliseconds;
  }
  // The total of every SleepFor so far.
  std::int64_t SleptMilliseconds() const { return slept_.load(); }

 private:
  std::atomic<std::int64_t> wallMilliseconds_{1'700'000'000'000};  // a fixed day in 2023
  std::atomic<std::int64_t> steadyMilliseconds_{0};
  std::atomic<std::int64_t> slept_{0};
};

}  // namespace zerrin::test
