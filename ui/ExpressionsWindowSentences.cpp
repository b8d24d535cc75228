/*
 * The sentence comes from the expressions window's generator, and Jargonix() loads that window
 * again when it was unloaded.
 */
#include "ui/ExpressionsWindowSentences.h"

#include "generator/PipeauGenerator.h"
#include "ui/Forms.h"
#include "ui/frmJargonix.h"

void ExpressionsWindowSentences::NextSentence(std::int32_t nPhrases, std::string& sentence) {
  ::NextSentence(forms_.Jargonix().model().generator(), nPhrases, sentence);
}
