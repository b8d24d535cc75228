// The typing rule on its own: scripted sentences and random numbers, a
// target that records what it is handed, no window.

#include "typing/TypingRule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "tests/support/ScriptedRandom.h"
#include "typing/KeyClick.h"
#include "typing/SentenceSource.h"
#include "typing/TextBuffer.h"
#include "typing/TypingTarget.h"

namespace {

using ::testing::ElementsAre;

class ScriptedSentences final : public SentenceSource {
 public:
  std::deque<std::string> next;
  std::vector<std::int32_t> askedWith;  // the count given with each request
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override {
    askedWith.push_back(nPhrases);
    if (next.empty()) {
      ADD_FAILURE() << "no sentence left";
      sentence = ". ";
      return;
    }
    sentence = next.front();
    next.pop_front();
  }
};

// Records "t:x" for TypeText, "s:rest" for InsertSentence, "p" for a break;
// each sentence raises the count by `perSentence`. With inPlace, it offers
// a buffer for whole sentences and records each appended one as "a:text".
class RecordingTarget final : public TypingTarget {
 public:
  std::vector<std::string> calls;
  std::int32_t count = 0;
  std::int32_t perSentence = 1;
  bool inPlace = false;
  std::string waiting;      // while set, every call takes nothing and says so
  bool breakWaits = false;  // while set, a break is not taken
  bool lastWasBreak = false;
  TextBuffer buffer;
  std::string_view Waiting() const override {
    return breakWaits && lastWasBreak ? std::string_view("break") : std::string_view(waiting);
  }
  void TypeText(const std::string& szTyped) override {
    lastWasBreak = false;
    calls.push_back("t:" + szTyped);
  }
  std::int32_t InsertSentence(const std::string& szSentence) override {
    lastWasBreak = false;
    calls.push_back("s:" + szSentence);
    return count += perSentence;
  }
  void InsertParagraph() override {
    lastWasBreak = true;
    calls.push_back("p");
  }
  TextBuffer* SentenceBuffer() override { return inPlace ? &buffer : nullptr; }
  std::int32_t SentenceAppended() override {
    calls.push_back("a:" + std::string(buffer.View()));
    buffer.Clear();
    return count += perSentence;
  }
};

class CountingClick final : public KeyClick {
 public:
  int played = 0;
  void Play() override { ++played; }
};

class TypingRuleTest : public ::testing::Test {
 protected:
  ScriptedSentences sentences;
  RecordingTarget target;
  CountingClick click;
  ScriptedRandom random;
  TypingRule typing{sentences, target, click, random};

  // Started with the first break due at 10.
  void SetUp() override {
    random.Push(0.5f);
    typing.Start();
  }
  TypingRule::Step Tick(bool turbo = false) { return typing.Tick({.turbo = turbo}); }
};

TEST_F(TypingRuleTest, ACharacterATickThenTheLastOneEndsTheSentence) {
  sentences.next = {"Or vu. ", "Bof. "};
  const TypingRule::Step first = Tick();
  EXPECT_TRUE(first.fetched);
  EXPECT_FALSE(first.ended);
  EXPECT_EQ(typing.Sentence(), "Or vu. ");
  EXPECT_EQ(typing.Pending(), "r vu. ");
  for (int tick = 2; tick <= 6; ++tick) EXPECT_FALSE(Tick().fetched) << tick;
  const TypingRule::Step last = Tick();
  EXPECT_TRUE(last.ended);
  EXPECT_THAT(target.calls, ElementsAre("t:O", "t:r", "t: ", "t:v", "t:u", "t:.", "s: "));
  EXPECT_EQ(click.played, 6) << "a click for each character but the last";
  EXPECT_EQ(typing.Phrases(), 1);
  EXPECT_TRUE(typing.Pending().empty());

  EXPECT_TRUE(Tick().fetched) << "the next tick takes the next sentence";
  EXPECT_EQ(typing.Sentence(), "Bof. ");
  EXPECT_THAT(sentences.askedWith, ElementsAre(0, 1)) << "the first of a document is asked for with 0";
}

TEST_F(TypingRuleTest, TurboHandsOverTheRestWithoutAClick) {
  sentences.next = {"Vu la crise. ", "Bof. "};
  Tick();
  Tick();
  EXPECT_TRUE(Tick(/*turbo=*/true).ended);
  EXPECT_EQ(target.calls.back(), "s: la crise. ");
  EXPECT_EQ(click.played, 2);
  Tick(true);
  EXPECT_EQ(target.calls.back(), "s:Bof. ");
  EXPECT_EQ(typing.Phrases(), 2);

  typing.SetKeyClick(false);
  sentences.next = {"Ah. "};
  Tick();
  EXPECT_EQ(click.played, 2) << "the click switched off";
}

// A target that keeps its text in memory has the whole sentences of Turbo
// mode made in its buffer: the same sentences, counts, breaks and draws as
// through InsertSentence; the rest of a sentence begun without Turbo still
// comes through InsertSentence.
TEST_F(TypingRuleTest, WholeSentencesMadeInTheTargetsBufferAreTheSameSentences) {
  const bool turbo[] = {true, false, false, true, true, true, true, true, true, true, true, true, true, false, true};
  struct Run {
    std::vector<std::string> calls;
    std::vector<std::int32_t> askedWith;
    std::vector<std::int32_t> counts;
    int draws = 0;
    int appended = 0;
  };
  const auto run = [&turbo](bool inPlace) {
    ScriptedSentences source;
    for (int i = 0; i < 16; ++i) source.next.push_back("Phrase " + std::to_string(i) + ". ");
    RecordingTarget document;
    document.inPlace = inPlace;
    CountingClick noise;
    ScriptedRandom draws{0.0f, 0.5f, 0.25f};  // breaks at 8, then 8 + 10 + 4 * 0.5
    TypingRule rule(source, document, noise, draws);
    rule.Start();
    Run result;
    for (const bool fast : turbo) {
      const TypingRule::Step step = rule.Tick({.turbo = fast});
      if (step.ended) result.counts.push_back(rule.Phrases());
    }
    for (std::string& call : document.calls)
      if (call.starts_with("a:")) {
        call[0] = 's';
        ++result.appended;
      }
    result.calls = document.calls;
    result.askedWith = source.askedWith;
    result.draws = draws.draws();
    return result;
  };
  const Run handedOver = run(false), inPlace = run(true);
  EXPECT_EQ(inPlace.calls, handedOver.calls);
  EXPECT_EQ(inPlace.askedWith, handedOver.askedWith);
  EXPECT_EQ(inPlace.counts, handedOver.counts);
  EXPECT_EQ(inPlace.draws, handedOver.draws);
  EXPECT_EQ(inPlace.appended, 10) << "every whole sentence of Turbo mode made in place";
  EXPECT_EQ(std::count(handedOver.calls.begin(), handedOver.calls.end(), "p"), 1);
  EXPECT_THAT(std::vector(handedOver.calls.begin() + 1, handedOver.calls.begin() + 4),
              ElementsAre("t:P", "t:h", "s:rase 1. "));
}

TEST_F(TypingRuleTest, TheBreakFollowsTheSentenceThatReachesTheThreshold) {
  // The count jumps from 9 to 11 in one sentence: the break comes after it,
  // and the next threshold moves on from 10, not from 11.
  for (int i = 0; i < 9; ++i) sentences.next.push_back("A. ");
  for (int i = 0; i < 9; ++i) Tick(true);
  EXPECT_EQ(typing.Phrases(), 9);
  EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "p"), 0);
  target.perSentence = 2;
  sentences.next = {"B. "};
  random.Push(0.0f);
  Tick(true);
  EXPECT_EQ(typing.Phrases(), 11);
  EXPECT_THAT(std::vector(target.calls.end() - 2, target.calls.end()), ElementsAre("s:B. ", "p"));
  EXPECT_EQ(typing.Schedule().NextBreak(), 18);
}

TEST_F(TypingRuleTest, TheIntervalIsTheSpeedOrARandomVariationOfIt) {
  struct Case {
    std::int32_t interval;
    bool variation;
    float r;
    std::int32_t expected;
  };
  const Case cases[] = {{500, false, 0, 500},          {10, false, 0, 10},
                        {1000, true, 0.0f, 1950},      {1000, true, 0.5f, 1000},
                        {1000, true, 0.99999994f, 50}, {500, true, 0.0f, 975}};
  for (const Case& c : cases) {
    sentences.next = {"Ah. "};
    typing.SetInterval(c.interval);
    if (c.variation) random.Push(c.r);
    EXPECT_EQ(typing.Tick({.variation = c.variation}).interval, c.expected) << c.interval << " " << c.r;
    while (!typing.Pending().empty()) Tick();
  }
  EXPECT_EQ(random.left(), 0u);
}

TEST_F(TypingRuleTest, StopKeepsTheSentenceAndStartBeginsANewDocument) {
  sentences.next = {"Vu la crise. ", "Bof. "};
  Tick();
  Tick(true);
  sentences.next.push_front("Or vu. ");
  Tick();
  typing.Stop();
  EXPECT_EQ(typing.Phrases(), 0);
  EXPECT_EQ(typing.Pending(), "r vu. ") << "the rest stays until the next start";

  random.Push(0.0f);
  typing.Start();
  EXPECT_EQ(typing.Schedule().NextBreak(), 8);
  EXPECT_TRUE(Tick().fetched) << "a new document starts with a new sentence";
  EXPECT_EQ(typing.Sentence(), "Bof. ");
  EXPECT_EQ(sentences.askedWith.back(), 0);
}

}  // namespace

// A target that cannot take text yet (its window does not have the
// keyboard): nothing is dropped, clicked or counted, the same text goes again
// at the next tick, and a break it could not take comes first afterwards.
TEST_F(TypingRuleTest, WhatTheTargetCouldNotTakeGoesAgainNextTick) {
  sentences.next = {"Ok. ", "Bof. "};
  target.waiting = "En attente de la fenêtre « Terminal »";
  const TypingRule::Step held = Tick();
  EXPECT_EQ(held.waiting, target.waiting);
  EXPECT_EQ(typing.Pending(), "Ok. ");
  EXPECT_EQ(Tick(/*turbo=*/true).waiting, target.waiting);
  EXPECT_EQ(click.played, 0);
  EXPECT_EQ(typing.Phrases(), 0);
  target.waiting.clear();
  EXPECT_TRUE(Tick().waiting.empty());
  EXPECT_EQ(typing.Pending(), "k. ");
  EXPECT_THAT(target.calls, ElementsAre("t:O", "s:Ok. ", "t:O"));

  // The sentence that reaches the break (due at 10) while the target waits:
  // the break is owed and goes before the next sentence.
  target.count = 9;
  target.breakWaits = true;
  random.Push(0.5f);
  EXPECT_TRUE(Tick(/*turbo=*/true).ended);
  EXPECT_EQ(Tick().waiting, "break");
  target.breakWaits = false;
  Tick();
  EXPECT_THAT(target.calls, ElementsAre("t:O", "s:Ok. ", "t:O", "s:k. ", "p", "p", "p", "t:B"));
}
