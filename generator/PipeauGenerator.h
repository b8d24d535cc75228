#pragma once
// Builds sentences of pipeau from the nine lists: one expression per list,
// never the same position twice in a row, joined by the rules of elision,
// comma, full stop and capital.

#include <array>
#include <cstdint>
#include <string>

#include "generator/ExpressionStore.h"

class RandomSource;

class PipeauGenerator {
 public:
  PipeauGenerator(const ExpressionStore& store, RandomSource& random);

  // Forgets every last pick (-1 for each list), as each load of the lists does.
  void ForgetPicks();

  // One expression of the list, or "" for an empty list. Draws one random
  // number, more while the position equals the last pick from that list;
  // none for a list of fewer than two expressions.
  std::string PickExpression(int list);

  // One whole sentence into szPipeau, ending in ". ". A connective opens it
  // only when bLier is set and the draw falls below sProbLiaison.
  void Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison);

  std::int16_t LastPick(int list) const { return iLastPick.at(static_cast<std::size_t>(list)); }

 private:
  // PickExpression into a buffer that keeps its memory from one sentence to
  // the next.
  void PickInto(int list, std::string& out);

  const ExpressionStore& store_;
  RandomSource& random_;
  std::array<std::int16_t, ExpressionStore::kListCount> iLastPick;
  std::array<std::string, ExpressionStore::kListCount> picked_;
};

// The rule of the main window: the first sentence of a document (count 0)
// never opens with a connective, later ones with probability one half.
std::string NextSentence(PipeauGenerator& generator, std::int32_t nPhrases);
// The same into a caller's buffer, for callers that make many sentences.
void NextSentence(PipeauGenerator& generator, std::int32_t nPhrases, std::string& sentence);
