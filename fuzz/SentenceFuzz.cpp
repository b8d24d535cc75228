// The sentence builder over any nine lists and any random draws: no crash,
// every sentence ends in ". ", and no list gives the same position twice in
// a row when it has a choice.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"

namespace {

// The fuzzer's bytes as draws while they last, then a fixed sequence: a
// source stuck on one value would keep the generator drawing for ever, which
// the real source never does.
class FuzzedRandom final : public RandomSource {
 public:
  explicit FuzzedRandom(FuzzedDataProvider& data) : data_(data) {}
  float NextSingle() override {
    if (data_.remaining_bytes() == 0) return spread_(fallback_);
    // ConsumeProbability may give 1 itself; the contract is [0, 1).
    return std::min(data_.ConsumeProbability<float>(), std::nextafter(1.0f, 0.0f));
  }
  void SeedFromClock() override {}

 private:
  FuzzedDataProvider& data_;
  std::minstd_rand fallback_{1};
  std::uniform_real_distribution<float> spread_{0.0f, 1.0f};
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  VectorStore::Lists lists;
  for (auto& list : lists) {
    const int count = data.ConsumeIntegralInRange(0, 5);
    for (int k = 0; k < count; ++k) list.push_back(data.ConsumeRandomLengthString(24));
  }
  const VectorStore store(lists);
  const int sentences = data.ConsumeIntegralInRange(1, 8);
  FuzzedRandom random(data);
  PipeauGenerator generator(store, random);

  std::string sentence;
  for (int n = 0; n < sentences; ++n) {
    std::int16_t before[ExpressionStore::kListCount];
    for (int list = 0; list < ExpressionStore::kListCount; ++list) before[list] = generator.LastPick(list);
    NextSentence(generator, n, sentence);
    if (sentence.size() < 2 || sentence.compare(sentence.size() - 2, 2, ". ") != 0) Fail("a sentence without its end");
    for (int list = 0; list < ExpressionStore::kListCount; ++list) {
      const int count = store.Count(list);
      const int pick = generator.LastPick(list);
      if (pick < (count ? 0 : -1) || pick >= count) Fail("a pick outside its list");
      if (count >= 2 && pick == before[list]) Fail("the same position twice in a row");
    }
  }
  return 0;
}
