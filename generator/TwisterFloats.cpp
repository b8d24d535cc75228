#include "generator/TwisterFloats.h"

namespace {
constexpr std::size_t kShift = 397;  // the twister's "m"
constexpr std::uint32_t kMatrix = 0x9908b0df;
constexpr std::uint32_t kUpper = 0x80000000;
constexpr std::uint32_t kLower = 0x7fffffff;

inline std::uint32_t Twist(std::uint32_t current, std::uint32_t next, std::uint32_t shifted) {
  const std::uint32_t y = (current & kUpper) | (next & kLower);
  return shifted ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
}

// The next state of x and its values. Made twice, the better for
// processors with AVX2 (chosen when the program loads): a vector there is 8
// words, not 4, and the print mode 4 % faster. (A function of this file
// alone: gcc and clang disagree on a copied function called from others.)
[[gnu::target_clones("avx2", "default")]] void NextState(std::uint32_t* x, float* values) {
  constexpr std::size_t kStateSize = TwisterFloats::kStateSize;
  // Each word from itself, the next one and the one kShift ahead, the
  // latter as it was before this round for the first words, as just made
  // for the last ones: loops without a dependency within a vector's width.
  // -O2 vectorises the first one only when cut at a multiple of 16 words
  // (the last three words one by one).
  constexpr std::size_t kFirstPart = kStateSize - kShift;  // 227
  constexpr std::size_t kWhole = kFirstPart / 16 * 16;
  for (std::size_t i = 0; i < kWhole; ++i) x[i] = Twist(x[i], x[i + 1], x[i + kShift]);
  for (std::size_t i = kWhole; i < kFirstPart; ++i) x[i] = Twist(x[i], x[i + 1], x[i + kShift]);
  for (std::size_t i = kStateSize - kShift; i < kStateSize - 1; ++i)
    x[i] = Twist(x[i], x[i + 1], x[i + kShift - kStateSize]);
  x[kStateSize - 1] = Twist(x[kStateSize - 1], x[0], x[kShift - 1]);

  for (std::size_t i = 0; i < kStateSize; ++i) {
    std::uint32_t z = x[i];
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680;
    z ^= (z << 15) & 0xefc60000;
    z ^= z >> 18;
    values[i] = static_cast<float>(z >> 8) * 0x1p-24f;
  }
}
}  // namespace

void TwisterFloats::Seed(std::seed_seq& sequence) {
  sequence.generate(state_.begin(), state_.end());
  // An all-zero state (but the lower bits of the first word, never used)
  // would give only zeros: the standard sets the top bit then.
  bool zero = (state_[0] & kUpper) == 0;
  for (std::size_t i = 1; zero && i < kStateSize; ++i) zero = state_[i] == 0;
  if (zero) state_[0] = kUpper;
}

void TwisterFloats::Next(std::array<float, kStateSize>& values) { NextState(state_.data(), values.data()); }
