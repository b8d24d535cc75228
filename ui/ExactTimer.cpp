#include "ui/ExactTimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QTimerEvent>
#include <cstdint>
#include <utility>

ExactTimer::ExactTimer(QObject* parent)
    : QObject(parent), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  // Without a timerfd (a sandbox's system call filter may refuse it) the
  // timer runs on Qt's own, to the millisecond.
  if (fd_.get() < 0) return;
  // Always watched: enabling and disabling a notifier costs the event loop
  // more than a timer's setting (a stopped timer's fd is simply never ready).
  notifier_ = std::make_unique<QSocketNotifier>(fd_.get(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    std::uint64_t expirations = 0;
    // Not ready after all when the timer was set again since the loop
    // looked: a new setting forgets the expirations before it.
    if (::read(fd_.get(), &expirations, sizeof expirations) <= 0 || !active_) return;
    emit timeout();
  });
}

// The notifier goes before the descriptor it watches.
ExactTimer::~ExactTimer() { notifier_.reset(); }

void ExactTimer::setInterval(int milliseconds) {
  interval_ = milliseconds;
  if (active_) Arm(interval_);
}

void ExactTimer::start() { Arm(interval_); }

void ExactTimer::start(int milliseconds) {
  interval_ = milliseconds;
  Arm(interval_);
}

void ExactTimer::stop() {
  Disarm();
  active_ = false;
}

void ExactTimer::Arm(int milliseconds) {
  active_ = true;
  if (fd_.get() < 0) {
    Disarm();
    fallbackId_ = startTimer(milliseconds, Qt::PreciseTimer);
    return;
  }
  // A zero interval would disarm a timerfd: the shortest wait stands for it.
  const long nanoseconds = milliseconds > 0 ? milliseconds * 1'000'000L : 1L;
  const timespec every{nanoseconds / 1'000'000'000L, nanoseconds % 1'000'000'000L};
  const itimerspec armed{every, every};
  timerfd_settime(fd_.get(), 0, &armed, nullptr);
  notifier_->setEnabled(true);
}

void ExactTimer::Disarm() {
  if (fallbackId_ != 0) killTimer(std::exchange(fallbackId_, 0));
  if (fd_.get() < 0) return;
  const itimerspec disarmed{};
  timerfd_settime(fd_.get(), 0, &disarmed, nullptr);
}

void ExactTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() == fallbackId_) emit timeout();
}
