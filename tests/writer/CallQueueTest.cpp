// The Writer host's queue of calls into the office, with plain calls: the
// order, a failure and what follows it, the stop with calls waiting.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "word/hosts/writer/CallQueue.h"

namespace {

// Holds a call back until opened.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Given faster than they are made, through a queue that holds few: every
// call is made, once, in the order given.
TEST(CallQueue, MakesEveryCallInTheOrderGiven) {
  struct Case {
    const char* name;
    std::chrono::milliseconds budget;
    std::size_t mostWaiting;
  };
  const Case cases[] = {{"room for one", CallQueue::kBudget, 1},
                        {"no time to spare", std::chrono::milliseconds(0), 64},
                        {"the program's", CallQueue::kBudget, CallQueue::kMostWaiting}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> made;  // touched by the queue's thread only, until Wait
    CallQueue queue(c.budget, c.mostWaiting);
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(queue.Add([&made, i] { made.push_back(i); }));
    queue.Wait();
    ASSERT_EQ(made.size(), 2000u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(made[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(queue.failed());
  }
}

// The calls given after a failed one are not made; the caller hears of the
// failure at its next call, and once it has taken it the calls are made
// again.
TEST(CallQueue, AFailureStopsTheCallsAfterItUntilItIsTaken) {
  CallQueue queue;
  Gate gate;
  std::string made;
  ASSERT_TRUE(queue.Add([&] { made += "a"; }));
  ASSERT_TRUE(queue.Add([&] {
    gate.Pass();
    throw std::runtime_error("the document went away");
  }));
  const auto held = std::make_shared<int>(0);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(queue.Add([&made, held] { made += "x"; }));
  gate.Open();
  queue.Wait();
  EXPECT_EQ(made, "a");
  EXPECT_TRUE(queue.failed());
  EXPECT_EQ(held.use_count(), 1) << "the calls let go hold nothing";
  EXPECT_FALSE(queue.Add([&] { made += "y"; })) << "refused while the failure is not taken";

  const std::exception_ptr failure = queue.TakeFailure();
  ASSERT_TRUE(failure);
  try {
    std::rethrow_exception(failure);
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the document went away");
  }
  EXPECT_FALSE(queue.failed());
  EXPECT_FALSE(queue.TakeFailure()) << "taken once";
  ASSERT_TRUE(queue.Add([&] { made += "b"; }));
  queue.Wait();
  EXPECT_EQ(made, "ab");
}

// Stopped with calls waiting (the program ends while text is queued): the
// call under way comes back, the others are let go, and nothing more is
// taken.
TEST(CallQueue, StopLetsTheWaitingCallsGoAndEndsAfterTheOneUnderWay) {
  std::atomic<int> made{0};
  const auto held = std::make_shared<int>(0);
  Gate underWay, gate;
  CallQueue queue;
  ASSERT_TRUE(queue.Add([&] {
    underWay.Open();
    gate.Pass();
    ++made;
  }));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(queue.Add([&made, held] { ++made; }));
  underWay.Pass();
  std::thread stopping([&] { queue.Stop(); });
  // Refused once the stop began: from then on it waits for the call under
  // way, which is let go on.
  while (queue.Add([&made, held] { ++made; })) {
  }
  gate.Open();
  stopping.join();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(held.use_count(), 1) << "the calls let go hold nothing";
  queue.Wait();  // nothing to wait for
}

}  // namespace
