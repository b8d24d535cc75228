#include "generator/PipeauGenerator.h"

#include <algorithm>
#include <string_view>

#include "generator/Cp1252.h"
#include "generator/RandomSource.h"

namespace {

constexpr char kElisionMarker = '#';
// Lower case only, compared byte for byte: "É", "A" and "à" take "e ".
constexpr std::string_view kElidingFirstChars = "aeiouyh\xE9\xE8";
constexpr int kConnectiveSlot = 0;
constexpr int kCommaSlot = 3;
constexpr int kLastSlot = 8;

bool EndsInMarker(const std::string& expression) {
  return expression.size() >= 2 && expression.back() == kElisionMarker;
}

bool CallsForApostrophe(const std::string& next) {
  return !next.empty() && kElidingFirstChars.find(next.front()) != std::string_view::npos;
}

}  // namespace

PipeauGenerator::PipeauGenerator(const ExpressionStore& store, RandomSource& random) : store_(store), random_(random) {
  ForgetPicks();
}

void PipeauGenerator::ForgetPicks() { iLastPick.fill(-1); }

std::string PipeauGenerator::PickExpression(int list) {
  std::string expression;
  PickInto(list, expression);
  return expression;
}

void PipeauGenerator::PickInto(int list, std::string& out) {
  auto& last = iLastPick.at(static_cast<std::size_t>(list));
  const int n = store_.Count(list);
  if (n == 0) {
    last = -1;
    out.clear();
    return;
  }
  if (n == 1) {
    last = 0;
    store_.CopyTextAt(list, 0, out);
    return;
  }
  int k = 0;
  do {
    const float r = random_.NextSingle();
    // The product is never negative, so truncation is the floor; min(): a
    // value just below 1 times a large count must not round up to n.
    k = std::min(static_cast<int>(r * static_cast<float>(n)), n - 1);
  } while (k == last);
  last = static_cast<std::int16_t>(k);
  store_.CopyTextAt(list, k, out);
}

void PipeauGenerator::Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison) {
  auto& picked = picked_;
  for (int slot = 0; slot < ExpressionStore::kListCount; ++slot) PickInto(slot, picked[slot]);

  // Built in place: a caller that reuses szPipeau reuses its memory too.
  std::string& sentence = szPipeau;
  sentence.clear();
  const float r = random_.NextSingle();
  if (bLier && r < sProbLiaison) {
    sentence += picked[kConnectiveSlot];
    sentence += ", ";
  }

  for (int slot = 1; slot < kLastSlot; ++slot) {
    std::string& expression = picked[slot];
    std::string_view separator = " ";
    if (EndsInMarker(expression)) {
      expression.pop_back();
      separator = CallsForApostrophe(picked[slot + 1]) ? "'" : "e ";
    }
    if (expression.empty()) continue;
    sentence += expression;
    if (slot == kCommaSlot) sentence += ',';
    sentence += separator;
  }
  sentence += picked[kLastSlot];
  sentence += ". ";

  sentence.front() = cp1252::ToUpper(sentence.front());
}

void NextSentence(PipeauGenerator& generator, std::int32_t nPhrases, std::string& sentence) {
  constexpr float kProbLiaison = 0.5f;
  generator.Jargonix(sentence, nPhrases != 0, kProbLiaison);
}

std::string NextSentence(PipeauGenerator& generator, std::int32_t nPhrases) {
  std::string sentence;
  NextSentence(generator, nPhrases, sentence);
  return sentence;
}
