#include "generator/PipeauGenerator.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "generator/Cp1252.h"
#include "generator/RandomSource.h"

namespace {

constexpr char kElisionMarker = '#';
constexpr int kConnectiveSlot = 0;
constexpr int kCommaSlot = 3;
constexpr int kLastSlot = 8;

bool EndsInMarker(std::string_view expression) { return expression.size() >= 2 && expression.back() == kElisionMarker; }

// Lower case only, compared byte for byte: "É", "A" and "à" take "e ".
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

template <std::size_t N>
void MoveFixed(char* to, const char* from) {
  char bytes[N];
  std::memcpy(bytes, from, N);
  std::memcpy(to, bytes, N);
}

// Copies a piece that the fast path of Put does not take.
char* PutAnyLength(char* to, std::string_view piece) {
  const char* from = piece.data();
  const std::size_t n = piece.size();
  if (n >= 8 && n <= 16) {
    MoveFixed<8>(to, from);
    MoveFixed<8>(to + n - 8, from + n - 8);
  } else if (n > 16 && n <= 32) {
    MoveFixed<16>(to, from);
    MoveFixed<16>(to + n - 16, from + n - 16);
  } else if (n >= 4 && n < 8) {
    MoveFixed<4>(to, from);
    MoveFixed<4>(to + n - 4, from + n - 4);
  } else if (n > 32) {
    std::memcpy(to, from, n);
  } else if (n > 0) {  // 1 to 3 bytes
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
  return to + n;
}

// Writes a piece at `to` and returns its end. A sentence is some twenty
// pieces of a few bytes each, where a call to memcpy would cost more than
// the copy: moves of a fixed size copy them instead. When the caller keeps
// kJoinPadding readable bytes after each text, a short one is one move of
// that size, without a branch on its length.
inline char* Put(char* to, std::string_view piece, bool padded) {
  if (padded && !piece.empty() && piece.size() <= kJoinPadding) {
    MoveFixed<kJoinPadding>(to, piece.data());
    return to + piece.size();
  }
  return PutAnyLength(to, piece);
}

// What follows an expression of the sentence: the comma after the fourth,
// then a space, or the elision ("'" before a vowel, "e " before the rest).
// Written as four bytes at once and counted, chosen by a table rather than
// by branches that the random picks would make hard to predict.
struct Separator {
  char bytes[4];
  std::size_t size;
};
constexpr Separator kSeparators[2][3] = {
    {{" ", 1}, {"'", 1}, {"e ", 2}},
    {{", ", 2}, {",'", 2}, {",e ", 3}},
};

char* PutSeparator(char* to, bool comma, bool elided, bool apostrophe) {
  const Separator& separator = kSeparators[comma][elided ? (apostrophe ? 1 : 2) : 0];
  MoveFixed<4>(to, separator.bytes);
  return to + separator.size;
}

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
  if (list < 0 || list >= ExpressionStore::kListCount) throw std::out_of_range("PipeauGenerator: no such list");
  return PickPosition(list, store_.Count(list));
}

inline int PipeauGenerator::PickPosition(int list, int n) {
  auto& last = iLastPick[static_cast<std::size_t>(list)];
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
  const std::array<int, ExpressionStore::kListCount> counts = store_.Counts();
  for (int slot = 0; slot < ExpressionStore::kListCount; ++slot)
    picks.position[slot] = PickPosition(slot, counts[slot]);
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
                  const std::array<char, ExpressionStore::kListCount>& leads, bool connective, bool padded) {
  // Room for the longest sentence these texts make (each text, and at most
  // three bytes after it: ",e "), and for the last fixed-size move to go
  // past it, taken at once; each piece is then written where it goes,
  // without the checks of an append, and the string cut down to what was
  // written.
  std::size_t room = kJoinPadding;
  for (const std::string_view text : texts) room += text.size() + 3;
  const std::size_t start = out.size();
  out.resize(start + room);
  char* const begin = out.data();
  char* end = begin + start;
  if (connective) end = PutSeparator(Put(end, texts[kConnectiveSlot], padded), true, false, false);
  for (int slot = 1; slot < kLastSlot; ++slot) {
    std::string_view expression = texts[slot];
    const bool elided = EndsInMarker(expression);
    if (elided) expression.remove_suffix(1);
    // An empty expression leaves no trace, not even its separator.
    char* const next =
        PutSeparator(Put(end, expression, padded), slot == kCommaSlot, elided, CallsForApostrophe(leads[slot + 1]));
    end = expression.empty() ? end : next;
  }
  end = Put(end, texts[kLastSlot], padded);
  *end++ = '.';
  *end++ = ' ';
  out.resize(static_cast<std::size_t>(end - begin));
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
