#pragma once
// A random source that returns the values a test chose, in order, and counts
// the reseeds. Running out of values is a test failure, not a hang.

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "generator/RandomSource.h"

class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<float> values) : values_(values) {}

  void Push(float value) { values_.push_back(value); }
  void Push(std::initializer_list<float> values) { values_.insert(values_.end(), values); }

  float NextSingle() override {
    ++draws_;
    if (values_.empty()) {
      ADD_FAILURE() << "the scripted random source ran out of values";
      return 0.0f;
    }
    const float value = values_.front();
    values_.pop_front();
    return value;
  }
  void SeedFromClock() override { ++seeds_; }

  int draws() const { return draws_; }
  int seeds() const { return seeds_; }
  std::size_t left() const { return values_.size(); }

 private:
  std::deque<float> values_;
  int draws_ = 0;
  int seeds_ = 0;
};

// The value that makes a pick land on position k of a list of n.
inline float PickValue(int k, int n) { return (static_cast<float>(k) + 0.5f) / static_cast<float>(n); }
