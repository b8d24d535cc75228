#pragma once
// When the typing breaks a paragraph: at a sentence count 8 to 12 above the
// previous threshold. Shared by the typing loop and the print mode.

#include <cstdint>

class RandomSource;

class ParagraphSchedule {
 public:
  // A new document: the threshold restarts from 0 and the first is drawn.
  void Restart(RandomSource& random);

  // Moves the threshold on by 8 + round(4 r), halves to even.
  void ScheduleParagraph(RandomSource& random);

  bool IsDue(std::int32_t nPhrases) const { return nPhrases >= nNextBreak_; }
  std::int32_t NextBreak() const { return nNextBreak_; }

 private:
  std::int32_t nNextBreak_ = 0;
};

// Rounds to the nearest whole number, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);
