#pragma once
// A repeating timer that ends each wait to the microsecond. Qt's timers wait
// in whole milliseconds, rounded up each time the event loop wakes: a window
// that repaints between two ticks (a typed character) wakes it, and each tick
// then comes up to a millisecond late, a tenth of the speed at 10 ms a
// character. The kernel's timerfd ends the wait itself, whatever else wakes
// the loop meanwhile. The part of QTimer's interface the main window uses.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "base/FileDescriptor.h"

class ExactTimer final : public QObject {
  Q_OBJECT
 public:
  explicit ExactTimer(QObject* parent = nullptr);
  ~ExactTimer() override;

  void setInterval(int milliseconds);
  int interval() const { return interval_; }
  bool isActive() const { return active_; }

  // The first timeout one interval from now, then one every interval.
  void start();
  void start(int milliseconds);
  void stop();

 signals:
  void timeout();

 private:
  void timerEvent(QTimerEvent* event) override;
  void Arm(int milliseconds);
  void Disarm();

  FileDescriptor fd_;
  int fallbackId_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  int interval_ = 0;
  bool active_ = false;
};
