#pragma once
// Time as the logic sees it: the wall clock for dates shown or stored, a steady clock for
// measuring intervals, and sleeping. Workers that pace themselves (reading aloud, animation,
// retries) take a Clock so tests can run them without waiting.
//
// Every member may be called from any thread.

#include <cstdint>

namespace zerrin {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00 UTC; may jump when the user sets the clock.
  virtual std::int64_t WallSeconds() const = 0;
  // Milliseconds from an arbitrary origin; never goes backwards.
  virtual std::int64_t SteadyMilliseconds() const = 0;
  // Blocks the calling thread for about `milliseconds` (nothing for 0 or less).
  virtual void SleepFor(std::int64_t milliseconds) = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t WallSeconds() const override;
  std::int64_t SteadyMilliseconds() const override;
  void SleepFor(std::int64_t milliseconds) override;
};

}  // namespace zerrin
