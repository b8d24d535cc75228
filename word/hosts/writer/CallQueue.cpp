#include "word/hosts/writer/CallQueue.h"

#include <unistd.h>

#include <utility>

CallQueue::CallQueue(std::chrono::milliseconds budget, std::size_t mostWaiting)
    : budget_(budget), mostWaiting_(mostWaiting < 1 ? 1 : mostWaiting) {}

CallQueue::~CallQueue() { Stop(); }

bool CallQueue::Full() const {
  // A call that takes that long already is waited for, as are those before
  // it: the office is slow, or stopped until the watchdog cuts it.
  if (busy_ && std::chrono::steady_clock::now() - began_ >= budget_) return true;
  if (waiting_.empty()) return false;
  if (waiting_.size() >= mostWaiting_) return true;
  return lastTook_ * static_cast<long>(waiting_.size()) >= budget_;
}

bool CallQueue::Add(Call call) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || failure_ || !Full(); });
  if (stopping_ || failure_) return false;
  waiting_.push_back(std::move(call));
  // The thread that makes the calls costs nothing until the first one.
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  // A thread at work takes the next call by itself; one asleep is woken,
  // once the lock it needs is free.
  const bool wake = workerAsleep_;
  lock.unlock();
  if (wake) given_.notify_one();
  return true;
}

void CallQueue::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

bool CallQueue::failed() const {
  std::lock_guard lock(mutex_);
  return failure_ != nullptr;
}

std::exception_ptr CallQueue::TakeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, nullptr);
}

void CallQueue::Stop() {
  std::deque<Call> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(waiting_);
  }
  given_.notify_all();
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  // What the calls held goes here, outside the lock.
}

void CallQueue::Work() {
  using Clock = std::chrono::steady_clock;
  // This thread mostly waits for the office; woken by a caller at its
  // regular pace (the typing's tick), it would take the processor from it
  // on a busy machine (0.8 ms a tick on two loaded cores). A lower priority
  // (on Linux, a thread's own) leaves the caller first.
  [[maybe_unused]] const int ignored = nice(kLowerPriority);
  for (;;) {
    Call call;
    {
      std::unique_lock lock(mutex_);
      workerAsleep_ = true;
      given_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      workerAsleep_ = false;
      if (waiting_.empty()) return;  // stopping, nothing left to make
      call = std::move(waiting_.front());
      waiting_.pop_front();
      busy_ = true;
      began_ = Clock::now();
    }
    std::exception_ptr thrown;
    try {
      call();
    } catch (...) {
      thrown = std::current_exception();
    }
    call = nullptr;  // what it held goes before the caller hears it is back
    if (thrown) {
      std::deque<Call> dropped;
      {
        std::lock_guard lock(mutex_);
        if (!failure_) {
          failure_ = thrown;
          dropped.swap(waiting_);
        }
      }
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      lastTook_ = Clock::now() - began_;
    }
    changed_.notify_all();
  }
}
