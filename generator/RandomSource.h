#pragma once
// The program's one random source: uniform single-precision values in
// [0, 1), seeded from the clock when the windows say so.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

#include "generator/Seam.h"

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform value in [0, 1), never 1.
  virtual float NextSingle() = 0;
  virtual void SeedFromClock() = 0;
};

class ClockSeededRandom final : public RandomSource {
 public:
  ClockSeededRandom();
  float NextSingle() override { return Draw(); }
  void SeedFromClock() override;
  // From now on "the clock" is this fixed value, so that a run can be
  // repeated (the --seed option).
  void FixSeed(std::uint64_t seed);

  // NextSingle's value, for a caller that knows it holds this source: a
  // direct call the compiler can inline (see RandomDraws).
  float Draw() {
    if (next_ == batch_.size()) Refill();
    return batch_[next_++];
  }

 private:
  // The twister's next values, in order, made into floats a whole state at
  // a time: a draw is then a load, and the refill a loop the compiler can
  // vectorise. A new seed throws away what is left.
  void Refill();

  // std::mt19937 with 32-bit words instead of unsigned long: the same
  // numbers from the same seed (the algorithm is defined on 32 bits), made
  // faster.
  std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7, 0x9d2c5680, 15,
                               0xefc60000, 18, 1812433253>
      engine_;
  std::array<float, decltype(engine_)::state_size> batch_;
  std::size_t next_ = batch_.size();
  std::optional<std::uint64_t> fixedSeed_;
};

using Random = Seam<RandomSource, ClockSeededRandom>;

// How a loop that draws many values (the generator: about ten a sentence)
// takes them from a source: the program's own source without a virtual call,
// any other (a test's fake) through the interface. Either way the values are
// the source's own, in the same order: nothing is drawn ahead.
class RandomDraws {
 public:
  explicit RandomDraws(RandomSource& source)
      : source_(source), production_(dynamic_cast<ClockSeededRandom*>(&source)) {}

  float NextSingle() const { return production_ ? production_->Draw() : source_.NextSingle(); }

 private:
  RandomSource& source_;
  ClockSeededRandom* production_;  // the same object as source_, or null
};
