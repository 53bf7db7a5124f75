/*
 * Implements Clock with std::chrono: wall time comes from system_clock, intervals from
 * steady_clock, and sleeping blocks the calling thread.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace zerrin {

std::int64_t SystemClock::WallSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::SteadyMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepFor(std::int64_t milliseconds) {
  // Zero or negative durations return at once without sleeping.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace zerrin
