/*
 * Passes each typing call on to the MsWord it was given, unchanged, and reports that MsWord's
 * state.
 */
#include "ui/MsWordTarget.h"

#include "word/MsWord.h"

void MsWordTarget::TypeText(const std::string& szTyped) { word_.TypeText(szTyped); }
std::int32_t MsWordTarget::InsertSentence(const std::string& szSentence) { return word_.InsertSentence(szSentence); }
void MsWordTarget::InsertParagraph() { word_.InsertParagraph(); }
// Lost when what the MsWord reports as gone is anything other than Gone::Nothing.
bool MsWordTarget::Lost() const { return word_.lost().what != Gone::Nothing; }
std::string_view MsWordTarget::Waiting() const { return word_.waiting(); }
