// The main window's timer: a timeout already due but not yet handled by the
// event loop must not reach the typing after Stop, nor come early after a
// new start; the interval holds from each start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include "ui/ExactTimer.h"

namespace {

// Blocks the event loop for longer than the timer's interval, so that its
// timeout is due but not yet delivered.
void OverrunInterval() { QThread::msleep(30); }

TEST(ExactTimer, StoppedOrStartedAgainForgetsATimeoutDueMeanwhile) {
  struct Case {
    const char* name;
    bool startAgain;
  };
  for (const Case c : {Case{"stopped", false}, Case{"started again", true}}) {
    ExactTimer timer;
    QSignalSpy timeouts(&timer, &ExactTimer::timeout);
    timer.start(5);
    OverrunInterval();
    timer.stop();
    if (c.startAgain) timer.start(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(timeouts.count(), 0) << c.name;
    EXPECT_EQ(timer.isActive(), c.startAgain) << c.name;
  }
}

TEST(ExactTimer, RepeatsAtItsIntervalUntilStopped) {
  ExactTimer timer;
  QSignalSpy timeouts(&timer, &ExactTimer::timeout);
  timer.setInterval(20);
  QElapsedTimer clock;
  clock.start();
  timer.start();
  ASSERT_TRUE(timeouts.wait(1000));
  EXPECT_GE(clock.elapsed(), 20);
  ASSERT_TRUE(timeouts.wait(1000)) << "it repeats";
  EXPECT_GE(clock.elapsed(), 40);
  EXPECT_EQ(timer.interval(), 20);
  timer.stop();
  EXPECT_FALSE(timeouts.wait(100));
}

}  // namespace
