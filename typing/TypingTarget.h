#pragma once
// Where the typed text goes: the word processor (through msWord), or the
// print mode's output. The calls are those the typing makes of msWord.

#include <cstdint>
#include <string>
#include <string_view>

class TextBuffer;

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
  // The last call wrote nothing for now (the target cannot take text yet):
  // why, in French; empty when it was written. The same text is handed over
  // again at a later tick. Valid until the next call.
  virtual std::string_view Waiting() const { return {}; }

  // A target that keeps its text in memory (the print mode's output) may
  // have each whole sentence of Turbo mode made straight at its end instead
  // of handed over: its buffer, or null to take them through InsertSentence.
  // Such a target takes every sentence so made (it neither waits for one
  // nor loses its document).
  virtual TextBuffer* SentenceBuffer() { return nullptr; }
  // A whole sentence was appended to that buffer: counted as InsertSentence
  // counts it; returns the sentence count.
  virtual std::int32_t SentenceAppended() { return 0; }
};
