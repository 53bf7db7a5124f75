/*
 * Turns SIGINT and SIGTERM into a call on the event loop. The handler writes one byte to a pipe,
 * and a QSocketNotifier on the read end drains it and calls onQuit_.
 */
#include "platform/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace zerrin {
namespace {

volatile sig_atomic_t g_writeEnd = -1;

void OnSignal(int) {
  // errno is saved and restored because write may change it under the interrupted code.
  const int saved = errno;
  const char byte = 1;
  if (g_writeEnd >= 0 && ::write(g_writeEnd, &byte, 1) < 0) {
    // The pipe is full: a request to quit is waiting already.
  }
  errno = saved;
}

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // no pipe: signals keep their default
  g_writeEnd = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char bytes[16];
    // Reading until the pipe is empty folds signals that are already waiting into one call.
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    onQuit_();
  });
  Handle(&OnSignal);
}

QuitSignals::~QuitSignals() {
  if (pipe_[0] < 0) return;
  // Default handling returns before the write end is forgotten and closed, so a late signal never
  // writes to a closed descriptor.
  Handle(SIG_DFL);
  g_writeEnd = -1;
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

}  // namespace zerrin
