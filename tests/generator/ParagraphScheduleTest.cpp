/*
 * Checks the rounding helper, the paragraph schedule and signed decimal text against fixed
 * numbers. The gap to the next break is 8 plus RoundHalfEven of four times one draw, so a draw in
 * [0,1) gives 8 to 12. ScheduleParagraph adds a new gap to the current threshold, while Restart
 * measures from zero again.
 */
#include "generator/ParagraphSchedule.h"

#include <gtest/gtest.h>

#include "generator/NumberText.h"
#include "tests/support/ScriptedRandom.h"

namespace {

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  // Values just off a half show that only exact halves go to the even neighbour, and negative
  // halves follow the same rule.
  const std::pair<double, std::int64_t> cases[] = {{0.5, 0},     {1.5, 2},    {2.5, 2},      {3.5, 4},
                                                   {2.4999, 2},  {2.5001, 3}, {-0.5, 0},     {-1.5, -2},
                                                   {975.0, 975}, {24.5, 24},  {1950.0, 1950}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(ParagraphSchedule, GapIsEightPlusFourTimesTheDrawRoundedHalfToEven) {
  // Each draw times four lands on or beside a half: 0.625 gives 2.5, rounded to 2, so 10, while
  // the next float up gives 11.
  const std::pair<float, int> cases[] = {{0.0f, 8},    {0.125f, 8},       {0.12500001f, 9}, {0.375f, 10},
                                         {0.625f, 10}, {0.62500006f, 11}, {0.875f, 12},     {0x1.fffffep-1f, 12}};
  for (const auto& [r, gap] : cases) {
    ScriptedRandom random{r};
    ParagraphSchedule schedule;
    schedule.Restart(random);
    EXPECT_EQ(schedule.NextBreak(), gap) << r;
  }
}

TEST(ParagraphSchedule, MovesOnFromThePreviousThresholdNotTheCount) {
  ScriptedRandom random{0.5f, 0.0f, 0.9f};
  ParagraphSchedule schedule;
  schedule.Restart(random);
  // The first draw of 0.5 gives 8 + 2 = 10, so 9 is not yet due and 11 is.
  EXPECT_EQ(schedule.NextBreak(), 10);
  EXPECT_FALSE(schedule.IsDue(9));
  EXPECT_TRUE(schedule.IsDue(11));
  // The draw of 0 adds 8 to the threshold of 10, giving 18; Restart with 0.9 then gives 8 +
  // RoundHalfEven(3.6) = 12, not 18 plus a gap.
  schedule.ScheduleParagraph(random);
  EXPECT_EQ(schedule.NextBreak(), 18);
  schedule.Restart(random);
  EXPECT_EQ(schedule.NextBreak(), 12);
}

TEST(SignedDecimal, LeavesOnePositionForTheSign) {
  // Non-negative values get a leading space in the place where negatives carry the minus sign.
  EXPECT_EQ(SignedDecimal(0), " 0");
  EXPECT_EQ(SignedDecimal(12), " 12");
  EXPECT_EQ(SignedDecimal(-3), "-3");
  EXPECT_EQ(SignedDecimal(2147483647), " 2147483647");
}

}  // namespace
