/*
 * Builds one sentence from the nine lists. It draws a position in each list while avoiding the
 * last position drawn from that list, then one more draw for the connective. It turns each
 * expression into a piece with the separators it may take. JoinPieces then chooses each separator
 * from how the next piece opens. Last picks persist between sentences until ForgetPicks resets
 * them.
 */
#include "generator/PipeauGenerator.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "generator/Cp1252.h"
#include "generator/RandomSource.h"

namespace {

constexpr char kElisionMarker = '#';
constexpr int kConnectiveSlot = 0;
constexpr int kCommaSlot = 3;
constexpr int kLastSlot = 8;

// A lone "#" is not elided: the marker needs at least one byte before it.
bool EndsInMarker(std::string_view expression) { return expression.size() >= 2 && expression.back() == kElisionMarker; }

// Compared on the raw byte, so an empty expression ('\0'), upper-case vowels and other accented
// letters all return false.
bool CallsForApostrophe(char lead) {
  switch (static_cast<unsigned char>(lead)) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
    case 'h':
    case 0xE9:  // é
    case 0xE8:  // è
      return true;
    default:
      return false;
  }
}

}  // namespace

PipeauGenerator::PipeauGenerator(const ExpressionStore& store, RandomSource& random) : store_(store), random_(random) {
  ForgetPicks();
}

void PipeauGenerator::ForgetPicks() { iLastPick_.fill(-1); }

std::string PipeauGenerator::PickExpression(int list) {
  const int k = PickPosition(list);
  return k < 0 ? std::string() : store_.TextAt(list, k);
}

int PipeauGenerator::PickPosition(int list) {
  // Checked here, before the list index reaches iLastPick_ or the store.
  if (list < 0 || list >= ExpressionStore::kListCount) throw std::out_of_range("PipeauGenerator: no such list");
  return PickPosition(list, store_.Count(list), [this] { return random_.NextSingle(); });
}

template <class Draw>
inline int PipeauGenerator::PickPosition(int list, int n, const Draw& draw) {
  auto& last = iLastPick_[static_cast<std::size_t>(list)];
  // An empty list resets its last pick, so that any position is allowed once it fills again.
  if (n == 0) {
    last = -1;
    return -1;
  }
  // With one expression no draw is made and position 0 repeats; looping for a different one would
  // never end.
  if (n == 1) {
    last = 0;
    return 0;
  }
  int k = 0;
  // Example: n = 5 and r = 0.63 give 3.15, so k = 3; if 3 was the last pick, it draws again. With
  // two or more expressions the loop ends with probability one.
  do {
    const float r = draw();
    // The product is never negative, so truncation is the floor; min(): a
    // value just below 1 times a large count must not round up to n.
    k = std::min(static_cast<int>(r * static_cast<float>(n)), n - 1);
  } while (k == last);
  last = static_cast<std::int16_t>(k);
  return k;
}

PipeauGenerator::Picks PipeauGenerator::PickSentence(bool bLier, float sProbLiaison) {
  // Counts are read once, then all nine positions and the connective are drawn in that order. The
  // same seed therefore gives the same sentence here and in the print mode.
  const std::array<int, ExpressionStore::kListCount> counts = store_.Counts();
  return random_.WithDraws([&](const auto& draw) {
    Picks picks;
    for (int slot = 0; slot < ExpressionStore::kListCount; ++slot)
      picks.position[slot] = PickPosition(slot, counts[slot], draw);
    const float r = draw();  // drawn whether or not a connective may come
    picks.connective = bLier && r < sProbLiaison;
    return picks;
  });
}

void PipeauGenerator::Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison) {
  const Picks picks = PickSentence(bLier, sProbLiaison);
  std::array<SentencePiece, ExpressionStore::kListCount> pieces;
  for (int slot = 0; slot < ExpressionStore::kListCount; ++slot)
    pieces[slot] =
        PieceOf(slot, picks.position[slot] < 0 ? std::string_view() : store_.TextView(slot, picks.position[slot]));
  // Built in place: a caller that reuses szPipeau reuses its memory too.
  szPipeau.clear();
  // Each piece's separator depends on the following piece's opensWithVowel, so all pieces are
  // built before joining.
  JoinPieces(
      picks.connective, [&](int slot) -> const SentencePiece& { return pieces[static_cast<std::size_t>(slot)]; },
      [&](const SentencePiece& piece, Separator after) {
        szPipeau += piece.text;
        szPipeau += SeparatorText(after);
      });
  // The string is never empty, because the last piece always adds ". ". Only the first byte is
  // raised, in Windows-1252.
  szPipeau.front() = cp1252::ToUpper(szPipeau.front());
}

std::string_view SeparatorText(Separator separator) {
  // Indexed by the enumerator's value, so this order must match the Separator enum.
  static constexpr std::string_view kTexts[kSeparatorCount] = {"", " ", "'", "e ", ", ", ",'", ",e ", ". "};
  return kTexts[static_cast<std::size_t>(separator)];
}

SentencePiece PieceOf(int list, std::string_view expression) {
  const bool vowel = CallsForApostrophe(expression.empty() ? '\0' : expression.front());
  // The connective and the last expression keep a trailing "#" as text; only the middle lists
  // elide.
  if (list == kConnectiveSlot) return {expression, Separator::CommaSpace, Separator::CommaSpace, vowel};
  if (list == kLastSlot) return {expression, Separator::FullStop, Separator::FullStop, vowel};
  const bool comma = list == kCommaSlot;
  if (!EndsInMarker(expression)) {
    // An empty expression adds no separator, so no double space appears.
    const Separator after = expression.empty() ? Separator::None : comma ? Separator::CommaSpace : Separator::Space;
    return {expression, after, after, vowel};
  }
  expression.remove_suffix(1);  // never empty: a lone "#" is an expression of its own
  // Example: "l#" before "effet" gives "l'effet", and before "projet" gives "le projet".
  return {expression, comma ? Separator::CommaESpace : Separator::ESpace,
          comma ? Separator::CommaApostrophe : Separator::Apostrophe, vowel};
}

void NextSentence(PipeauGenerator& generator, std::int32_t nPhrases, std::string& sentence) {
  constexpr float kProbLiaison = 0.5f;
  // The first sentence (count 0) passes bLier false, so it never draws a connective.
  generator.Jargonix(sentence, nPhrases != 0, kProbLiaison);
}
