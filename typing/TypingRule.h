#pragma once
// The typing itself, one tick at a time, without any window: the next
// sentence when the last one is used up, then either its next character or,
// in Turbo mode and for its last character, the whole rest of it; the count;
// a paragraph break when the count reaches the schedule; the key click; and
// the interval before the next tick. The main window's timer and the print
// mode both run it.

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/ParagraphSchedule.h"

class KeyClick;
class RandomSource;
class SentenceSource;
class TypingTarget;

class TypingRule {
 public:
  TypingRule(SentenceSource& sentences, TypingTarget& target, KeyClick& click, RandomSource& random);

  // What the switches of the window say at the time of a tick.
  struct Switches {
    bool turbo = false;
    bool variation = false;
  };
  // What a tick did, for whoever shows it.
  struct Step {
    bool fetched = false;     // a new sentence was taken: Sentence() shows it
                              // (not one made straight in the target's buffer)
    bool ended = false;       // a sentence was ended: Phrases() is the new count
    bool lost = false;        // the document is gone: the typing must stop
    std::string waiting;      // the target took nothing this tick, and why
                              // (French): the same text goes again next tick
    std::int32_t interval{};  // milliseconds until the next tick
  };

  // A new document: a new sentence first, a count of 0, a fresh paragraph
  // threshold.
  void Start();
  // The count goes back to 0; the rest of the sentence and the threshold stay
  // until the next Start.
  void Stop() { nPhrases_ = 0; }

  // One tick. Once the target's document is gone, nothing more is done
  // (no click, no count, no break) and the step says so.
  Step Tick(Switches switches);

  void SetInterval(std::int32_t interval) { lInterval_ = interval; }
  void SetKeyClick(bool on) { bKeyClick_ = on; }

  std::int32_t Phrases() const { return nPhrases_; }
  // The whole current sentence, and the part of it not yet typed.
  const std::string& Sentence() const { return szSentence_; }
  std::string_view Pending() const { return std::string_view(szSentence_).substr(typed_); }
  std::int32_t Interval() const { return lInterval_; }
  bool KeyClickOn() const { return bKeyClick_; }
  const ParagraphSchedule& Schedule() const { return schedule_; }

 private:
  std::int32_t NextInterval();
  // The target did not take the last call (its document is gone, or it
  // waits): says so in the step and returns true.
  bool Held(Step& step) const;
  // The sentence the target took has ended: the count, the break, the
  // interval.
  void EndSentence(Step& step, std::int32_t count, Switches switches);

  SentenceSource& sentences_;
  TypingTarget& target_;
  KeyClick& click_;
  RandomSource& random_;

  std::int32_t nPhrases_ = 0;
  std::string szSentence_;  // the current sentence, whole, as shown
  std::size_t typed_ = 0;   // how much of it is typed: the rest is szPending
  std::int32_t lInterval_ = 500;
  bool bKeyClick_ = true;
  ParagraphSchedule schedule_;  // holds nNextBreak
  bool breakOwed_ = false;      // a paragraph break the target could not take yet
};
