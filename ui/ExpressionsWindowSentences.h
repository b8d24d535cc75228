#pragma once
// The window program's sentences: from the lists of the expressions window,
// which is loaded again from the file when it was unloaded, so that an edit
// reaches the next sentence.

#include "typing/SentenceSource.h"

class Forms;

class ExpressionsWindowSentences final : public SentenceSource {
 public:
  explicit ExpressionsWindowSentences(Forms& forms) : forms_(forms) {}
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override;

 private:
  Forms& forms_;
};
