#pragma once
// std::mt19937's numbers, a whole state at a time, as floats in [0, 1): the
// same numbers from the same seed sequence as the standard engine, made in
// loops over the whole state that the compiler turns into vector code (the
// standard engine makes them one call at a time, each with its own check
// for the end of the state).

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

class TwisterFloats {
 public:
  static constexpr std::size_t kStateSize = 624;

  // As std::mt19937::seed(sequence).
  void Seed(std::seed_seq& sequence);
  // The next kStateSize numbers, each one's top 24 bits scaled by 2^-24:
  // every value is exact in single precision and the largest is 1 - 2^-24
  // (std::generate_canonical<float> can round up to 1.0, which would put a
  // pick one past the end).
  void Next(std::array<float, kStateSize>& values);

 private:
  std::array<std::uint32_t, kStateSize> state_{};
};
