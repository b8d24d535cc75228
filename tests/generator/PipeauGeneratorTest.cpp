/*
 * Tests how PipeauGenerator picks expressions from an ExpressionStore and assembles sentences,
 * with ScriptedRandom supplying each draw in advance. A pick turns a draw into a position by
 * scaling it by the list's count (0.5 of four entries gives position 2). It draws again while that
 * position equals the one last picked from the same list, and draws nothing for lists of zero or
 * one entry. Jargonix takes one pick per list in list order, then one connective draw even when no
 * connective is wanted, and handles capitals, commas and elisions marked by a trailing #.
 * ClockSeededRandom is checked against std::mt19937 seeded the same way.
 */
#include "generator/PipeauGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "generator/VectorStore.h"
#include "tests/support/GeneratorSentences.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// W turns UTF-8 literals into the CP1252 bytes the store holds by dereferencing the conversion
// result, so each literal must convert; U turns store text back into UTF-8 for comparison.
std::string W(const char* utf8) { return *cp1252::FromUtf8(utf8); }
std::string U(const std::string& text) { return cp1252::ToUtf8(text); }

TEST(DefaultLists, HoldTheNinetyFiveExpressionsInOrder) {
  const auto& lists = DefaultLists();
  // Expected entry counts of lists 0 to 8, which add up to 95.
  const std::size_t sizes[] = {13, 10, 10, 12, 10, 10, 11, 9, 10};
  std::size_t total = 0;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(lists[i].size(), sizes[i]) << "list " << i;
    total += lists[i].size();
  }
  EXPECT_EQ(total, 95u);
  EXPECT_EQ(lists[0].front(), W("malgré tout"));
  EXPECT_EQ(lists[6][0], lists[6][3]);  // "toutes les" twice
  EXPECT_EQ(lists[8].back(), "connues");
  // Index 5 of "malgré tout" is é, held as the single CP1252 byte 0xE9, so stored texts are byte
  // strings rather than UTF-8.
  EXPECT_EQ(lists[0].front()[5], '\xE9');  // one byte for é
}

class PickExpression : public ::testing::Test {
 protected:
  VectorStore store;
  ScriptedRandom random;
  // The generator is built from store and random, which are declared above it so they already
  // exist when it is constructed.
  PipeauGenerator generator{store, random};
};

TEST_F(PickExpression, EmptyAndSingleListsDrawNothing) {
  store.Append(2, "seule");
  // An empty list yields an empty string and leaves LastPick at -1; a single entry is returned
  // without a draw, and picking it twice is not refused.
  EXPECT_EQ(generator.PickExpression(1), "");
  EXPECT_EQ(generator.LastPick(1), -1);
  EXPECT_EQ(generator.PickExpression(2), "seule");
  EXPECT_EQ(generator.PickExpression(2), "seule");
  EXPECT_EQ(generator.LastPick(2), 0);
  EXPECT_EQ(random.draws(), 0);
}

TEST_F(PickExpression, DrawsAgainWhileThePositionRepeats) {
  for (const char* text : {"a", "b", "c", "d"}) store.Append(0, text);
  // First pick: -1 is never a position, the first draw stands.
  random.Push({PickValue(2, 4)});
  EXPECT_EQ(generator.PickExpression(0), "c");
  // 2 again, 2 again, then 0: two draws thrown away.
  random.Push({PickValue(2, 4), 0.5f, 0.0f});
  EXPECT_EQ(generator.PickExpression(0), "a");
  // One draw for the first pick plus three for the second.
  EXPECT_EQ(random.draws(), 4);
  EXPECT_EQ(generator.LastPick(0), 0);
}

TEST_F(PickExpression, TwoExpressionsAlternateStrictly) {
  store.Append(4, "x");
  store.Append(4, "y");
  // 0.9 picks y, 0.1 picks x, 0.2 would repeat x and is thrown away, and 0.7 picks y, which uses
  // up every scripted draw.
  random.Push({0.9f, 0.1f, 0.2f, 0.7f});
  std::string picks;
  for (int i = 0; i < 3; ++i) picks += generator.PickExpression(4);
  EXPECT_EQ(picks, "yxy");
  EXPECT_EQ(random.left(), 0u);
}

TEST_F(PickExpression, ComparesPositionsNotTexts) {
  for (const char* text : {"toutes les", "chacune des", "toutes les"}) store.Append(6, text);
  // Positions 0 and 2 hold equal texts; the second pick is still accepted because only the
  // remembered position is compared.
  random.Push({PickValue(0, 3), PickValue(2, 3)});
  EXPECT_EQ(generator.PickExpression(6), "toutes les");
  EXPECT_EQ(generator.PickExpression(6), "toutes les");
}

TEST_F(PickExpression, RememberedPositionBeyondTheEndIsNoLongerRefused) {
  for (const char* text : {"a", "b", "c", "d"}) store.Append(0, text);
  random.Push({PickValue(3, 4)});
  generator.PickExpression(0);
  // After positions 3 and 2 are removed, the list holds a and b; the remembered 3 matches neither,
  // so the first draw stands, for two draws in all.
  store.Remove(0, 3);
  store.Remove(0, 2);
  random.Push({PickValue(1, 2)});
  EXPECT_EQ(generator.PickExpression(0), "b");
  EXPECT_EQ(random.draws(), 2);
}

TEST_F(PickExpression, ChangedTextAtTheRememberedPositionIsStillRefusedOnce) {
  for (const char* text : {"a", "b", "c"}) store.Append(0, text);
  random.Push({PickValue(1, 3)});
  generator.PickExpression(0);
  // Replacing the text keeps position 1 remembered, so drawing 1 again is refused even though its
  // text has changed.
  store.Replace(0, 1, "nouveau");
  random.Push({PickValue(1, 3), PickValue(2, 3)});
  EXPECT_EQ(generator.PickExpression(0), "c");
}

TEST_F(PickExpression, LargestValueStaysInsideTheLargestList) {
  for (int i = 0; i < ExpressionStore::kMaxExpressions; ++i) store.Append(3, std::to_string(i));
  // With 32767 entries the last position is 32766, so the scaled draw must stay below the count
  // rather than round up to it.
  random.Push({0x1.fffffep-1f});  // the largest float below 1
  EXPECT_EQ(generator.PickExpression(3), "32766");
}

TEST(ClockSeededRandom, StaysBelowOneAndRepeatsWithAFixedSeed) {
  ClockSeededRandom a, b;
  a.FixSeed(42);
  b.FixSeed(42);
  // low and high start at the opposite ends, so the first draw replaces both.
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float r = a.NextSingle();
    ASSERT_EQ(r, b.NextSingle());
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  // Over 200000 draws the values should come within 0.001 of both ends of [0,1).
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

// The draws come a whole state of the twister at a time: they must be its
// numbers one at a time, in order, whether taken through the interface,
// directly or in runs, across refills, and a new seed must start over
// whatever is left of the batch.
TEST(ClockSeededRandom, DrawsTheTwistersNumbersInOrder) {
  // Lengths around 624, the twister's state size, and 1249 make the draws end just before, at and
  // after one or two refills.
  for (const std::uint64_t seed : {0ULL, 1ULL, 7ULL, 123456ULL, 0x123456789ABCULL})
    for (const int length : {1, 623, 624, 625, 1249, 5000}) {
      // FixSeed is expected to pass the low and then the high 32-bit half of the seed through
      // seed_seq.
      std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
      std::mt19937 reference(sequence);
      // The top 24 bits of each 32-bit output times 2^-24 give a float in [0,1) that is exact,
      // with no rounding.
      auto expected = [&reference] { return static_cast<float>(reference() >> 8) * 0x1p-24f; };
      ClockSeededRandom random;
      random.FixSeed(seed);
      const RandomDraws draws(random);
      RandomSource& throughInterface = random;
      for (int i = 0; i < length;) {
        // The three ways of drawing take turns, so each of them is exercised at many points within
        // a batch.
        switch (i % 3) {
          case 0:
            ASSERT_EQ(throughInterface.NextSingle(), expected()) << "seed " << seed << ", draw " << i;
            ++i;
            break;
          case 1:
            ASSERT_EQ(draws.NextSingle(), expected()) << "seed " << seed << ", draw " << i;
            ++i;
            break;
          default: {
            // A run of up to a dozen draws, as a sentence takes them.
            const int run = std::min(1 + i % 12, length - i);
            const std::vector<float> values = draws.WithDraws([run](const auto& draw) {
              std::vector<float> taken;
              for (int k = 0; k < run; ++k) taken.push_back(draw());
              return taken;
            });
            for (const float value : values) ASSERT_EQ(value, expected()) << "seed " << seed << ", run at " << i;
            i += run;
          }
        }
      }
      random.FixSeed(seed);
      // Seeding from the same seed_seq rebuilds the reference's starting state, so both sides
      // restart together.
      reference.seed(sequence);
      for (int i = 0; i < 3; ++i) ASSERT_EQ(draws.NextSingle(), expected()) << "seed " << seed << " again, draw " << i;
    }
}

// The two worked examples, on the default lists.
class JargonixOnDefaults : public ::testing::Test {
 protected:
  VectorStore store{DefaultLists()};
  ScriptedRandom random;
  PipeauGenerator generator{store, random};

  // Pushes one draw per list starting at list 0, each selecting the given position within that
  // list's current count, in the order Jargonix draws them.
  void ScriptPicks(std::initializer_list<int> positions) {
    int list = 0;
    for (int k : positions) random.Push(PickValue(k, store.Count(list++)));
  }
};

TEST_F(JargonixOnDefaults, SentenceWithConnectiveAndThreeElisions) {
  ScriptPicks({7, 3, 2, 2, 2, 5, 10, 1, 6});
  random.Push(0.25f);  // the connective draw, below 0.5
  std::string sentence = "ancien contenu";
  // Jargonix replaces the old contents of sentence; the nine picks come before the connective
  // draw, and 0.25 against a probability of 0.5 takes the connective.
  generator.Jargonix(sentence, true, 0.5f);
  EXPECT_EQ(U(sentence),
            "Néanmoins, eu égard à la crise qui nous occupe, on se doit de se préoccuper "
            "d'une minorité d'issues possibles. ");
  EXPECT_EQ(random.left(), 0u);
}

TEST_F(JargonixOnDefaults, FirstSentenceOfADocumentHasNoConnective) {
  ScriptPicks({1, 1, 1, 1, 0, 0, 0, 0, 0});
  random.Push(0.0f);  // drawn even though it cannot be used
  // With index 0 no connective is written, though list 0 and the connective draw are still taken.
  const std::string sentence = NextSentence(generator, 0);
  EXPECT_EQ(U(sentence),
            "Considérant la conjoncture actuelle, il convient d'étudier toutes les solutions "
            "envisageables. ");
  EXPECT_EQ(generator.LastPick(0), 1);  // list 0 was drawn all the same
  EXPECT_EQ(random.left(), 0u);
}

TEST_F(JargonixOnDefaults, LaterSentencesTakeAConnectiveBelowOneHalf) {
  for (float r : {0.4999f, 0.5f}) {
    ScriptPicks({0, 0, 0, 0, 1, 0, 0, 0, 0});
    // ForgetPicks clears the remembered positions, so the second round's zero picks are not
    // refused as repeats.
    generator.ForgetPicks();
    random.Push(r);
    const std::string sentence = U(NextSentence(generator, 3));
    // The connective is taken only when the draw is strictly below the probability: 0.4999 takes
    // it and 0.5 does not.
    EXPECT_EQ(sentence.rfind("Malgré tout, ", 0) == 0, r < 0.5f) << sentence;
  }
}

TEST_F(JargonixOnDefaults, ElisionFollowsTheNextExpression) {
  // "il convient d#" before each of list 5, "une minorité d#" before each of list 7.
  const std::set<std::string> apostropheAfterConvient = {"étudier", "examiner", "anticiper", "avoir à l'esprit",
                                                         "imaginer"};
  const std::set<std::string> apostropheAfterMinorite = {"issues", "erreurs", "alternatives", "éventualités",
                                                         "inepties"};
  // Every pairing of list 5 and list 7 entries is tried, with list 4 at position 0 and list 6 at
  // position 10.
  for (int k5 = 0; k5 < store.Count(5); ++k5)
    for (int k7 = 0; k7 < store.Count(7); ++k7) {
      generator.ForgetPicks();
      ScriptPicks({0, 0, 0, 0, 0, k5, 10, k7, 0});
      random.Push(0.9f);
      std::string sentence;
      generator.Jargonix(sentence, false, 0.5f);
      std::string next5 = U(store.TextAt(5, k5));
      const std::string next7 = U(store.TextAt(7, k7));
      // Expressions in the sets take d'; all others take de followed by a space.
      const std::string after4 = apostropheAfterConvient.count(next5) ? "d'" : "de ";
      const std::string after6 = apostropheAfterMinorite.count(next7) ? "d'" : "de ";
      if (next5.back() == '#') next5.pop_back();  // its own marker is written as elision
      EXPECT_NE(U(sentence).find("il convient " + after4 + next5), std::string::npos) << U(sentence);
      EXPECT_NE(U(sentence).find("une minorité " + after6 + next7), std::string::npos) << U(sentence);
    }
}

// Lists of at most one expression draw nothing, so only the connective draw is
// scripted and each case shows one rule.
struct SentenceCase {
  const char* name;
  std::array<const char*, 9> lists;  // nullptr: an empty list
  // bLier asks for a connective, and sProbLiaison is the probability the connective draw is
  // compared against.
  bool bLier;
  float sProbLiaison;
  float draw;
  const char* expected;
};

class SentenceRules : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceRules, BuildsTheSentence) {
  const SentenceCase& c = GetParam();
  VectorStore store;
  for (int i = 0; i < 9; ++i)
    if (c.lists[i]) store.Append(i, W(c.lists[i]));
  // Only the connective draw is scripted; draws() == 1 shows that it is taken even when bLier is
  // false.
  ScriptedRandom random{c.draw};
  PipeauGenerator generator(store, random);
  std::string sentence;
  generator.Jargonix(sentence, c.bLier, c.sProbLiaison);
  EXPECT_EQ(U(sentence), c.expected);
  EXPECT_EQ(random.draws(), 1);
}

// Nine single-entry lists, so no position is ever drawn.
constexpr std::array<const char*, 9> kPlain = {"or",      "vu",  "la crise", "actuelle", "il faut",
                                               "étudier", "les", "voies",    "connues"};

// The cases show the following: the connective's comma stays even when its list is empty, and an
// empty slot adds neither text nor a space. The comma after slot 3 is dropped with slot 3, and a #
// alone, or one followed by a space, is plain text. A trailing # on the connective or on slot 8 is
// written as it is. "Étudier" and "à voir" take de while "honorer" takes d', and é and œ are
// capitalised in CP1252.
INSTANTIATE_TEST_SUITE_P(
    Generator, SentenceRules,
    ::testing::Values(
        SentenceCase{"Plain", kPlain, false, 0.5f, 0.0f, "Vu la crise actuelle, il faut étudier les voies connues. "},
        SentenceCase{"ConnectiveDrawn", kPlain, true, 0.5f, 0.25f,
                     "Or, vu la crise actuelle, il faut étudier les voies connues. "},
        SentenceCase{"ProbabilityZeroNever", kPlain, true, 0.0f, 0.0f,
                     "Vu la crise actuelle, il faut étudier les voies connues. "},
        SentenceCase{"ProbabilityOneAlways", kPlain, true, 1.0f, 0x1.fffffep-1f,
                     "Or, vu la crise actuelle, il faut étudier les voies connues. "},
        SentenceCase{"AllListsEmpty", {}, false, 0.5f, 0.0f, ". "},
        SentenceCase{"AllListsEmptyWithConnective", {}, true, 0.5f, 0.0f, ", . "},
        SentenceCase{"ConnectiveFromEmptyListKeepsComma",
                     {nullptr, "vu", "la crise", "actuelle", "il faut", "étudier", "les", "voies", "connues"},
                     true,
                     0.5f,
                     0.0f,
                     ", vu la crise actuelle, il faut étudier les voies connues. "},
        SentenceCase{"HashAloneIsText",
                     {"or", "vu", "la crise", "actuelle", "#", "étudier", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, # étudier les voies connues. "},
        SentenceCase{"CapitalAfterMarkerTakesE",
                     {"or", "vu", "la crise", "actuelle", "il convient d#", "Étudier", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, il convient de Étudier les voies connues. "},
        SentenceCase{"AGraveAfterMarkerTakesE",
                     {"or", "vu", "la crise", "actuelle", "il convient d#", "à voir", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, il convient de à voir les voies connues. "},
        SentenceCase{"HAfterMarkerTakesApostrophe",
                     {"or", "vu", "la crise", "actuelle", "il convient d#", "honorer", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, il convient d'honorer les voies connues. "},
        SentenceCase{"MarkerBeforeEmptySlotTakesE",
                     {"or", "vu", "la crise", "actuelle", "il convient d#", nullptr, "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, il convient de les voies connues. "},
        SentenceCase{"EmptyList3HasNoComma",
                     {"or", "vu", "la crise", nullptr, "il faut", "étudier", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise il faut étudier les voies connues. "},
        SentenceCase{"EmptyList8",
                     {"or", "vu", "la crise", "actuelle", "il faut", "étudier", "les", "voies", nullptr},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, il faut étudier les voies . "},
        SentenceCase{"MarkerOnSlot3GoesBeforeTheComma",
                     {"or", "vu", "la crise", "lors d#", "avoir", "étudié", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise lors d,'avoir étudié les voies connues. "},
        SentenceCase{"MarkerOnConnectiveAndSlot8IsWritten",
                     {"donc#", "vu", "la crise", "actuelle", "il faut", "étudier", "les", "voies", "connues#"},
                     true,
                     0.5f,
                     0.0f,
                     "Donc#, vu la crise actuelle, il faut étudier les voies connues#. "},
        SentenceCase{"HashFollowedBySpaceIsText",
                     {"or", "vu", "la crise", "actuelle", "il faut d# ", "étudier", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Vu la crise actuelle, il faut d#  étudier les voies connues. "},
        SentenceCase{"AccentedFirstLetterIsCapitalised",
                     {"or", "étant donné", "la crise", "actuelle", "il faut", "étudier", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Étant donné la crise actuelle, il faut étudier les voies connues. "},
        SentenceCase{"OELigatureIsCapitalised",
                     {"or", "œuvrant pour", "la crise", "actuelle", "il faut", "étudier", "les", "voies", "connues"},
                     false,
                     0.5f,
                     0.0f,
                     "Œuvrant pour la crise actuelle, il faut étudier les voies connues. "}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
