#pragma once
// Calls made one after the other on a thread of their own, in the order they
// were given, so that whoever gives them goes on without waiting for each to
// come back: the typing hands its text to the office and returns, while the
// office answers an insertion only once it has shown the one before.
//
// The first call that throws keeps what it threw until it is taken, and the
// calls given after it are not made: they were meant to follow it. Only as
// much waits as the calls would take about `budget` to make (judged by the
// last one), never more than `mostWaiting` calls, and nothing more once the
// call under way took `budget`: past that, Add waits for room, so that a slow
// office slows the caller rather than the queue growing.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class CallQueue {
 public:
  using Call = std::function<void()>;
  static constexpr std::chrono::milliseconds kBudget{250};
  static constexpr std::size_t kMostWaiting = 256;
  // How much nicer than its caller the thread that makes the calls is.
  static constexpr int kLowerPriority = 10;

  explicit CallQueue(std::chrono::milliseconds budget = kBudget, std::size_t mostWaiting = kMostWaiting);
  // Stop().
  ~CallQueue();
  CallQueue(const CallQueue&) = delete;
  CallQueue& operator=(const CallQueue&) = delete;

  // Gives `call`, after waiting for room; false, and `call` not kept, when
  // an earlier call failed (TakeFailure says how) or the queue stopped.
  bool Add(Call call);
  // Waits until every call given has come back or was let go after a
  // failure.
  void Wait();
  // Whether a call failed and what it threw was not taken yet.
  bool failed() const;
  // What the first failed call threw, taken (null when none failed): the
  // calls given from now on are made again.
  std::exception_ptr TakeFailure();
  // The calls not begun are let go, the one under way is waited for, and no
  // more are taken. The thread is gone afterwards.
  void Stop();

 private:
  void Work();
  bool Full() const;  // with mutex_ held

  const std::chrono::milliseconds budget_;
  const std::size_t mostWaiting_;
  mutable std::mutex mutex_;
  std::condition_variable given_;    // a call to make, or the stop
  std::condition_variable changed_;  // room, a call back, a failure
  std::deque<Call> waiting_;
  bool workerAsleep_ = false;                    // it waits for a call to make
  bool busy_ = false;                            // a call is under way
  std::chrono::steady_clock::time_point began_;  // when it began
  std::chrono::steady_clock::duration lastTook_{};
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::thread worker_;  // started with the first call
};
