#pragma once
// Sentences straight from a generator that outlives the typing, in
// Windows-1252: the reference that the print mode's UTF-8 sentences
// (app/Utf8Sentences) are checked against.

#include <string>

#include "generator/PipeauGenerator.h"
#include "typing/SentenceSource.h"

class GeneratorSentences final : public SentenceSource {
 public:
  explicit GeneratorSentences(PipeauGenerator& generator) : generator_(generator) {}
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override;

 private:
  PipeauGenerator& generator_;
};

// One sentence by the main window's rule (NextSentence), returned.
inline std::string NextSentence(PipeauGenerator& generator, std::int32_t nPhrases) {
  std::string sentence;
  NextSentence(generator, nPhrases, sentence);
  return sentence;
}
