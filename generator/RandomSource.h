#pragma once
// The program's one random source: uniform single-precision values in
// [0, 1), seeded from the clock when the windows say so.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

#include "base/Seam.h"
#include "generator/TwisterFloats.h"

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

  // Calls draws(draw) with a `draw` that gives Draw's values, in the same
  // order, but keeps its place in the batch in a local until draws returns:
  // a sentence's ten draws then follow each other without waiting each on
  // the store of the last one's place.
  template <class Draws>
  auto WithDraws(Draws&& draws) {
    std::size_t next = next_;
    const auto draw = [this, &next] {
      if (next == batch_.size()) {
        Refill();
        next = 0;
      }
      return batch_[next++];
    };
    auto result = draws(draw);
    next_ = next;
    return result;
  }

 private:
  // The twister's next values, in order, made into floats a whole state at
  // a time: a draw is then a load, and the refill a loop the compiler can
  // vectorise. A new seed throws away what is left.
  void Refill();

  TwisterFloats twister_;
  std::array<float, TwisterFloats::kStateSize> batch_;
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
  // draws(draw), draw giving the source's values (see ClockSeededRandom::WithDraws).
  template <class Draws>
  auto WithDraws(Draws&& draws) const {
    if (production_) return production_->WithDraws(draws);
    return draws([this] { return source_.NextSingle(); });
  }

 private:
  RandomSource& source_;
  ClockSeededRandom* production_;  // the same object as source_, or null
};
