#pragma once
// Unloads the expressions window at the end of a test, answering "Non" to
// its question when the test left unsaved edits.

#include "tests/support/ScriptedPrompts.h"
#include "ui/Forms.h"
#include "ui/frmJargonix.h"

inline void DiscardExpressionsWindow(Forms& forms, ScriptedPrompts& prompts) {
  if (forms.LoadedJargonix() && forms.LoadedJargonix()->model().bModified())
    prompts.answers.push_back(Prompts::Answer::No);
  forms.UnloadJargonix(Forms::UnloadReason::Session);
}
