#pragma once
// Where the typing takes its sentences from: the generator over the lists,
// or whatever a test scripts.

#include <cstdint>
#include <string>

#include "typing/TextBuffer.h"

class SentenceSource {
 public:
  virtual ~SentenceSource() = default;
  // The next sentence, ending in ". ", into `sentence` (its memory is kept
  // from one sentence to the next). nPhrases is the count so far: the first
  // sentence of a document (0) opens with no connective.
  virtual void NextSentence(std::int32_t nPhrases, std::string& sentence) = 0;
  // The same sentence appended to `out`, after what it holds (for a target
  // that keeps its text in memory: see TypingTarget::SentenceBuffer).
  virtual void AppendSentence(std::int32_t nPhrases, TextBuffer& out) {
    std::string sentence;
    NextSentence(nPhrases, sentence);
    out.Append(sentence);
  }
};
