#pragma once
// Builds sentences of pipeau from the nine lists: one expression per list,
// never the same position twice in a row, joined by the rules of elision,
// comma, full stop and capital.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "generator/ExpressionStore.h"
#include "generator/RandomSource.h"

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

  // Every draw of one sentence, in order: a position in each list (-1 for an
  // empty list), then whether a connective opens it. Jargonix joins the
  // expressions found there; the print mode joins their UTF-8 forms.
  struct Picks {
    std::array<int, ExpressionStore::kListCount> position{};
    bool connective = false;
  };
  Picks PickSentence(bool bLier, float sProbLiaison);

  std::int16_t LastPick(int list) const { return iLastPick.at(static_cast<std::size_t>(list)); }

 private:
  // The position of one list's next expression, or -1 for an empty list.
  int PickPosition(int list);
  // The same for a list (0 to 8) of `count` expressions.
  int PickPosition(int list, int count);

  const ExpressionStore& store_;
  RandomDraws random_;
  std::array<std::int16_t, ExpressionStore::kListCount> iLastPick;
};

// How far past the end of each text JoinSentence may read when its caller
// says the texts are padded: a caller that keeps that many readable bytes
// after every text (the print mode) lets it copy each short one in one move.
inline constexpr std::size_t kJoinPadding = 32;

// Joins one sentence's expressions (texts, in Windows-1252 or UTF-8) into
// `out`, after what it holds, without its capital: elision markers, the
// comma, the separators and the full stop. leads are the expressions' first
// Windows-1252 bytes (0 for an empty one): they choose between "'" and "e ".
// padded: each text is followed by kJoinPadding readable bytes.
void JoinSentence(std::string& out, const std::array<std::string_view, ExpressionStore::kListCount>& texts,
                  const std::array<char, ExpressionStore::kListCount>& leads, bool connective, bool padded = false);

// The rule of the main window: the first sentence of a document (count 0)
// never opens with a connective, later ones with probability one half.
std::string NextSentence(PipeauGenerator& generator, std::int32_t nPhrases);
// The same into a caller's buffer, for callers that make many sentences.
void NextSentence(PipeauGenerator& generator, std::int32_t nPhrases, std::string& sentence);
