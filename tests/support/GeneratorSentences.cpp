/*
 * Each sentence comes straight from the borrowed generator, with nothing converted.
 */
#include "tests/support/GeneratorSentences.h"

#include "generator/PipeauGenerator.h"

void GeneratorSentences::NextSentence(std::int32_t nPhrases, std::string& sentence) {
  ::NextSentence(generator_, nPhrases, sentence);
}
