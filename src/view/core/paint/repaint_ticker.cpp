/*
 * Runs `tick` on a worker thread after each period until a stop is requested, and signals `idle_`
 * when it exits.
 */
#include "view/core/paint/repaint_ticker.h"

namespace zerrin {

RepaintTicker::RepaintTicker(std::function<void()> tick, std::chrono::milliseconds period)
    : tick_(std::move(tick)), period_(period) {}

RepaintTicker::~RepaintTicker() {
  RequestStop();
  if (thread_.joinable()) thread_.join();
}

void RepaintTicker::Start() {
  // A ticker cannot be restarted once a stop has been requested.
  if (thread_.joinable() || stop_.IsSet()) return;
  idle_.Reset();
  thread_ = std::thread([this] { Run(); });
}

void RepaintTicker::RequestStop() { stop_.Set(); }

void RepaintTicker::Run() {
  while (!stop_.WaitFor(period_)) tick_();
  idle_.Set();
}

}  // namespace zerrin
