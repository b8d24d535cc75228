#include "generator/ParagraphSchedule.h"

#include <cmath>
#include <limits>

#include "generator/RandomSource.h"

std::int64_t RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even
  // unless somebody changed it; do not depend on that.
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff < 0.5) return static_cast<std::int64_t>(floor);
  if (diff > 0.5) return static_cast<std::int64_t>(floor) + 1;
  const auto low = static_cast<std::int64_t>(floor);
  return (low % 2 == 0) ? low : low + 1;
}

void ParagraphSchedule::Restart(RandomSource& random) {
  nNextBreak_ = 0;
  ScheduleParagraph(random);
}

void ParagraphSchedule::ScheduleParagraph(RandomSource& random) {
  constexpr float kRandomPart = 4.0f;
  constexpr std::int32_t kFixedPart = 8;
  const float r = random.NextSingle();
  const auto k = static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(r * kRandomPart)));
  // No document gets near the largest count; stop there rather than wrap.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  nNextBreak_ = (nNextBreak_ > kMax - (k + kFixedPart)) ? kMax : nNextBreak_ + k + kFixedPart;
}
