#include "typing/TypingRule.h"

#include "generator/RandomSource.h"
#include "typing/KeyClick.h"
#include "typing/SentenceSource.h"
#include "typing/TextBuffer.h"
#include "typing/TypingTarget.h"

TypingRule::TypingRule(SentenceSource& sentences, TypingTarget& target, KeyClick& click, RandomSource& random)
    : sentences_(sentences), target_(target), click_(click), random_(random) {}

void TypingRule::Start() {
  szSentence_.clear();
  typed_ = 0;
  nPhrases_ = 0;
  breakOwed_ = false;
  schedule_.Restart(random_);
}

TypingRule::Step TypingRule::Tick(Switches switches) {
  Step step;
  if (breakOwed_) {
    // The break that a sentence earned comes before anything new.
    target_.InsertParagraph();
    if (Held(step)) return step;
    breakOwed_ = false;
  }
  if (typed_ >= szSentence_.size() && switches.turbo) {
    if (TextBuffer* buffer = target_.SentenceBuffer()) {
      // The whole next sentence, made where it goes: the same sentence and
      // the same count as through InsertSentence, without a copy. Such a
      // target takes every sentence: nothing to ask it.
      szSentence_.clear();
      typed_ = 0;
      sentences_.AppendSentence(nPhrases_, *buffer);
      EndSentence(step, target_.SentenceAppended(), switches);
      return step;
    }
  }
  if (typed_ >= szSentence_.size()) {
    sentences_.NextSentence(nPhrases_, szSentence_);
    typed_ = 0;
    step.fetched = true;
  }
  const std::size_t left = szSentence_.size() - typed_;
  if (left > 1 && !switches.turbo) {
    // One character, with its click.
    target_.TypeText(std::string(1, szSentence_[typed_]));
    // Not taken yet: the same character at the next tick, with its click.
    if (Held(step)) return step;
    ++typed_;
    if (bKeyClick_) click_.Play();
  } else {
    // The rest of the sentence ends it, and is counted.
    // The whole sentence by reference: no copy of it at every sentence.
    const std::int32_t count =
        typed_ == 0 ? target_.InsertSentence(szSentence_) : target_.InsertSentence(szSentence_.substr(typed_));
    if (!Held(step)) EndSentence(step, count, switches);
    return step;
  }
  step.interval = switches.variation ? NextInterval() : lInterval_;
  return step;
}

void TypingRule::EndSentence(Step& step, std::int32_t count, Switches switches) {
  nPhrases_ = count;
  typed_ = szSentence_.size();
  step.ended = true;
  if (schedule_.IsDue(nPhrases_)) {
    target_.InsertParagraph();
    // Gone, the typing stops; not taken yet, the break is owed.
    if (target_.Lost() && Held(step)) return;
    breakOwed_ = !target_.Waiting().empty();
    schedule_.ScheduleParagraph(random_);
  }
  step.interval = switches.variation ? NextInterval() : lInterval_;
}

bool TypingRule::Held(Step& step) const {
  const bool lost = target_.Lost();
  const std::string_view waiting = lost ? std::string_view() : target_.Waiting();
  if (!lost && waiting.empty()) return false;
  step.lost = lost;
  step.waiting = waiting;
  step.interval = lInterval_;
  return true;
}

std::int32_t TypingRule::NextInterval() {
  // A factor between just above 0.05 and 1.95, whose mean is 1.
  const float r = random_.NextSingle();
  return static_cast<std::int32_t>(
      RoundHalfEven(static_cast<double>(static_cast<float>(lInterval_)) * (1.95 - 1.9 * static_cast<double>(r))));
}
