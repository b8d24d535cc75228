#pragma once
// The program's one random source: uniform single-precision values in
// [0, 1), seeded from the clock when the windows say so.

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
  float NextSingle() override;
  void SeedFromClock() override;
  // From now on "the clock" is this fixed value, so that a run can be
  // repeated (the --seed option).
  void FixSeed(std::uint64_t seed);

 private:
  // std::mt19937 with 32-bit words instead of unsigned long: the same
  // numbers from the same seed (the algorithm is defined on 32 bits), made
  // faster.
  std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7, 0x9d2c5680, 15,
                               0xefc60000, 18, 1812433253>
      engine_;
  std::optional<std::uint64_t> fixedSeed_;
};

using Random = Seam<RandomSource, ClockSeededRandom>;
