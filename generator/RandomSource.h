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
  std::mt19937 engine_;
  std::optional<std::uint64_t> fixedSeed_;
};

using Random = Seam<RandomSource, ClockSeededRandom>;
