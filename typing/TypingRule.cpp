#include "typing/TypingRule.h"

#include "generator/RandomSource.h"
#include "typing/KeyClick.h"
#include "typing/SentenceSource.h"
#include "typing/TextBuffer.h"
#include "typing/TypingTarget.h"

TypingRule::TypingRule(SentenceSource& sentences, TypingTarget& target, KeyClick& click, RandomSource& random)
    : sentences_(sentences), target_(target), click_(click), random_(random) {}

void TypingRule::Start() {
  szSentence.clear();
  typed_ = 0;
  nPhrases = 0;
  breakOwed_ = false;
  schedule_.Restart(random_);
}

TypingRule::Step TypingRule::Tick(Switches switches) {
  Step step;
  if (breakOwed_) {
    // The break that a sentence earned comes before anything new.
    target_.InsertParagraph();
    if (target_.Lost()) return Lost(step);
    if (!target_.Waiting().empty()) return Wait(step);
    breakOwed_ = false;
  }
  if (typed_ >= szSentence.size() && switches.turbo) {
    if (TextBuffer* buffer = target_.SentenceBuffer()) {
      // The whole next sentence, made where it goes: the same sentence and
      // the same count as through InsertSentence, without a copy.
      szSentence.clear();
      typed_ = 0;
      sentences_.AppendSentence(nPhrases, *buffer);
      return EndSentence(step, target_.SentenceAppended(), switches);
    }
  }
  if (typed_ >= szSentence.size()) {
    sentences_.NextSentence(nPhrases, szSentence);
    typed_ = 0;
    step.fetched = true;
  }
  const std::size_t left = szSentence.size() - typed_;
  if (left > 1 && !switches.turbo) {
    // One character, with its click.
    target_.TypeText(std::string(1, szSentence[typed_]));
    if (target_.Lost()) return Lost(step);
    // Not taken yet: the same character at the next tick, with its click.
    if (!target_.Waiting().empty()) return Wait(step);
    ++typed_;
    if (bKeyClick) click_.Play();
  } else {
    // The rest of the sentence ends it, and is counted.
    // The whole sentence by reference: no copy of it at every sentence.
    const std::int32_t count =
        typed_ == 0 ? target_.InsertSentence(szSentence) : target_.InsertSentence(szSentence.substr(typed_));
    return EndSentence(step, count, switches);
  }
  step.interval = switches.variation ? NextInterval() : lInterval;
  return step;
}

TypingRule::Step TypingRule::EndSentence(Step step, std::int32_t count, Switches switches) {
  if (target_.Lost()) return Lost(step);
  if (!target_.Waiting().empty()) return Wait(step);
  nPhrases = count;
  typed_ = szSentence.size();
  step.ended = true;
  if (schedule_.IsDue(nPhrases)) {
    target_.InsertParagraph();
    if (target_.Lost()) return Lost(step);
    breakOwed_ = !target_.Waiting().empty();
    schedule_.ScheduleParagraph(random_);
  }
  step.interval = switches.variation ? NextInterval() : lInterval;
  return step;
}

TypingRule::Step TypingRule::Lost(Step step) {
  step.lost = true;
  step.interval = lInterval;
  return step;
}

TypingRule::Step TypingRule::Wait(Step step) {
  step.waiting = target_.Waiting();
  step.interval = lInterval;
  return step;
}

std::int32_t TypingRule::NextInterval() {
  // A factor between just above 0.05 and 1.95, whose mean is 1.
  const float r = random_.NextSingle();
  return static_cast<std::int32_t>(
      RoundHalfEven(static_cast<double>(static_cast<float>(lInterval)) * (1.95 - 1.9 * static_cast<double>(r))));
}
