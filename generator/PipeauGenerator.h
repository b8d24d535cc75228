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

  std::int16_t LastPick(int list) const { return iLastPick_.at(static_cast<std::size_t>(list)); }

 private:
  // The position of one list's next expression, or -1 for an empty list.
  int PickPosition(int list);
  // The same for a list (0 to 8) of `count` expressions, drawing with draw().
  template <class Draw>
  int PickPosition(int list, int count, const Draw& draw);

  const ExpressionStore& store_;
  RandomDraws random_;
  std::array<std::int16_t, ExpressionStore::kListCount> iLastPick_;
};

// What follows an expression in a sentence.
enum class Separator : std::uint8_t {
  None,             // nothing: an expression left empty leaves no trace
  Space,            // " "
  Apostrophe,       // "'": an elided expression before a vowel
  ESpace,           // "e ": an elided expression before anything else
  CommaSpace,       // ", " (after the connective and the fourth expression)
  CommaApostrophe,  // ",'"
  CommaESpace,      // ",e "
  FullStop,         // ". ": after the last expression
};
inline constexpr int kSeparatorCount = 8;
std::string_view SeparatorText(Separator separator);

// One list's expression as it goes into a sentence: the expression without
// its elision marker, then what follows it, which for an elided one depends
// on how the next list's expression opens: "'" before a lower-case vowel,
// "h", "é" or "è", compared byte for byte in Windows-1252 ("É", "A" and "à"
// take "e "). The connective (list 0) goes in only when the sentence opens
// with one.
struct SentencePiece {
  std::string_view text;
  Separator beforeConsonant;
  Separator beforeVowel;
  bool opensWithVowel;  // an elided expression before it takes "'"
};
SentencePiece PieceOf(int list, std::string_view expression);

// The joining rule, the one for every form of the texts (the generator's
// Windows-1252, the print mode's UTF-8): put(piece, separator) for each
// list's piece of the sentence in order, the connective's only when
// `connective`, each with what follows it. pieceOf(list) gives a list's
// piece in any form that has SentencePiece's separators and opensWithVowel.
template <class PieceOfList, class Put>
inline void JoinPieces(bool connective, const PieceOfList& pieceOf, const Put& put) {
  constexpr int kLast = ExpressionStore::kListCount - 1;
  for (int list = connective ? 0 : 1; list < kLast; ++list) {
    const auto& piece = pieceOf(list);
    // Chosen by arithmetic, not by `?:`, which the compiler makes a branch:
    // how the next piece opens changes from one sentence to the next, and
    // that branch's mispredictions cost the print mode 15 % of its time.
    const auto consonant = static_cast<std::uint8_t>(piece.beforeConsonant);
    const auto vowel = static_cast<std::uint8_t>(piece.beforeVowel);
    const auto vowelNext = static_cast<std::uint8_t>(pieceOf(list + 1).opensWithVowel);
    put(piece, static_cast<Separator>(consonant ^ ((consonant ^ vowel) & -vowelNext)));
  }
  put(pieceOf(kLast), pieceOf(kLast).beforeConsonant);  // the full stop
}

// The rule of the main window: the first sentence of a document (count 0)
// never opens with a connective, later ones with probability one half. Into
// a caller's buffer, whose memory it reuses.
void NextSentence(PipeauGenerator& generator, std::int32_t nPhrases, std::string& sentence);
