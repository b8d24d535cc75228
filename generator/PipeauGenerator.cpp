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

bool EndsInMarker(std::string_view expression) { return expression.size() >= 2 && expression.back() == kElisionMarker; }

bool CallsForApostrophe(char lead) { return lead != 0 && kElidingFirstChars.find(lead) != std::string_view::npos; }

}  // namespace

PipeauGenerator::PipeauGenerator(const ExpressionStore& store, RandomSource& random) : store_(store), random_(random) {
  ForgetPicks();
}

void PipeauGenerator::ForgetPicks() { iLastPick.fill(-1); }

std::string PipeauGenerator::PickExpression(int list) {
  const int k = PickPosition(list);
  return k < 0 ? std::string() : store_.TextAt(list, k);
}

int PipeauGenerator::PickPosition(int list) {
  auto& last = iLastPick.at(static_cast<std::size_t>(list));
  const int n = store_.Count(list);
  if (n == 0) {
    last = -1;
    return -1;
  }
  if (n == 1) {
    last = 0;
    return 0;
  }
  int k = 0;
  do {
    const float r = random_.NextSingle();
    // The product is never negative, so truncation is the floor; min(): a
    // value just below 1 times a large count must not round up to n.
    k = std::min(static_cast<int>(r * static_cast<float>(n)), n - 1);
  } while (k == last);
  last = static_cast<std::int16_t>(k);
  return k;
}

PipeauGenerator::Picks PipeauGenerator::PickSentence(bool bLier, float sProbLiaison) {
  Picks picks;
  for (int slot = 0; slot < ExpressionStore::kListCount; ++slot) picks.position[slot] = PickPosition(slot);
  const float r = random_.NextSingle();
  picks.connective = bLier && r < sProbLiaison;
  return picks;
}

void PipeauGenerator::Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison) {
  const Picks picks = PickSentence(bLier, sProbLiaison);
  std::array<std::string_view, ExpressionStore::kListCount> texts;
  std::array<char, ExpressionStore::kListCount> leads{};
  for (int slot = 0; slot < ExpressionStore::kListCount; ++slot) {
    if (picks.position[slot] < 0) continue;
    texts[slot] = store_.TextView(slot, picks.position[slot]);
    if (!texts[slot].empty()) leads[slot] = texts[slot].front();
  }
  // Built in place: a caller that reuses szPipeau reuses its memory too.
  szPipeau.clear();
  JoinSentence(szPipeau, texts, leads, picks.connective);
  szPipeau.front() = cp1252::ToUpper(szPipeau.front());
}

void JoinSentence(std::string& out, const std::array<std::string_view, ExpressionStore::kListCount>& texts,
                  const std::array<char, ExpressionStore::kListCount>& leads, bool connective) {
  if (connective) {
    out += texts[kConnectiveSlot];
    out += ", ";
  }
  for (int slot = 1; slot < kLastSlot; ++slot) {
    std::string_view expression = texts[slot];
    std::string_view separator = " ";
    if (EndsInMarker(expression)) {
      expression.remove_suffix(1);
      separator = CallsForApostrophe(leads[slot + 1]) ? "'" : "e ";
    }
    if (expression.empty()) continue;
    out += expression;
    if (slot == kCommaSlot) out += ',';
    out += separator;
  }
  out += texts[kLastSlot];
  out += ". ";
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
