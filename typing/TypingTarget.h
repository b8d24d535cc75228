#pragma once
// Where the typed text goes: the word processor (through msWord), or the
// print mode's output. The calls are those the typing makes of msWord.

#include <cstdint>
#include <string>

class TypingTarget {
 public:
  virtual ~TypingTarget() = default;
  // One character of a sentence.
  virtual void TypeText(const std::string& szTyped) = 0;
  // The rest of a sentence, which ends it; returns the sentence count.
  virtual std::int32_t InsertSentence(const std::string& szSentence) = 0;
  virtual void InsertParagraph() = 0;
  // The document is gone for good: nothing more can be typed into it.
  virtual bool Lost() const { return false; }
};
