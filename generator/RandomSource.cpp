/*
 * Seeds the batched twister from the clock or a fixed seed; the 64-bit seed goes into seed_seq as
 * two 32-bit halves.
 */
#include "generator/RandomSource.h"

#include <chrono>

ClockSeededRandom::ClockSeededRandom() { SeedFromClock(); }

void ClockSeededRandom::SeedFromClock() {
  const std::uint64_t seed =
      fixedSeed_ ? *fixedSeed_
                 : static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  twister_.Seed(sequence);
  // Marking the batch spent makes the next draw refill from the new state, dropping old values.
  next_ = batch_.size();
}

void ClockSeededRandom::Refill() {
  twister_.Next(batch_);
  next_ = 0;
}

void ClockSeededRandom::FixSeed(std::uint64_t seed) {
  fixedSeed_ = seed;
  SeedFromClock();
}
