#include "generator/RandomSource.h"

#include <chrono>

ClockSeededRandom::ClockSeededRandom() { SeedFromClock(); }

void ClockSeededRandom::SeedFromClock() {
  const std::uint64_t seed =
      fixedSeed_ ? *fixedSeed_
                 : static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  engine_.seed(sequence);
  next_ = batch_.size();
}

void ClockSeededRandom::Refill() {
  // The top 24 bits scaled by 2^-24: every value is exact in single
  // precision and the largest is 1 - 2^-24. (std::generate_canonical<float>
  // can round up to 1.0, which would put a pick one past the end.)
  for (float& value : batch_) value = static_cast<float>(engine_() >> 8) * 0x1p-24f;
  next_ = 0;
}

void ClockSeededRandom::FixSeed(std::uint64_t seed) {
  fixedSeed_ = seed;
  SeedFromClock();
}
