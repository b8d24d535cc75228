#pragma once
// Sentences straight from a generator that outlives the typing (the print
// mode's lists are loaded once and never change).

#include "typing/SentenceSource.h"

class PipeauGenerator;

class GeneratorSentences final : public SentenceSource {
 public:
  explicit GeneratorSentences(PipeauGenerator& generator) : generator_(generator) {}
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override;

 private:
  PipeauGenerator& generator_;
};
