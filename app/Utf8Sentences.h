#pragma once
// The print mode's sentences, already in UTF-8: the generator's draws and
// joining rules over the UTF-8 form of each expression, converted once, the
// first time it is picked (converting the largest lists up front would cost
// more than printing a hundred thousand sentences from them).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/ExpressionStore.h"
#include "typing/SentenceSource.h"

class PipeauGenerator;

class Utf8Sentences final : public SentenceSource {
 public:
  // The store is the generator's and must not change while this is used.
  Utf8Sentences(PipeauGenerator& generator, const ExpressionStore& store);

  // The sentence the generator would make, in UTF-8.
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override;

 private:
  struct Converted {
    std::size_t offset = 0;
    std::uint32_t size = kNotYet;
    char lead = 0;  // the first Windows-1252 byte, 0 when empty
  };
  static constexpr std::uint32_t kNotYet = UINT32_MAX;

  const Converted& ConvertedAt(int list, int position);

  PipeauGenerator& generator_;
  const ExpressionStore& store_;
  std::array<std::vector<Converted>, ExpressionStore::kListCount> converted_;
  std::string utf8_;  // every converted expression, one after the other
};
