#pragma once
// The program's only contact with its word processor, reached by member name
// through the automation layer. Every step of every operation is guarded on
// its own: a failing step is skipped and the operation goes on, and trouble
// shows only in the results (false from StartWord, "" from NewDocument).

#include <cstdint>
#include <string>

#include "word/Variant.h"

class ObjectRegistry;

class MsWord {
 public:
  explicit MsWord(ObjectRegistry& registry);

  bool StartWord();
  void SetWordVisible(bool bVisible);
  std::string NewDocument();
  std::int32_t InsertSentence(const std::string& szSentence);
  void TypeText(const std::string& szTyped);
  void InsertParagraph();
  void QuitWord();

  // For tests and the main window's state, read only.
  bool HasApplication() const { return objWord != nullptr; }
  bool HasDocument() const { return vDoc.HoldsObject(); }
  bool HasRange() const { return vRange.HoldsObject(); }
  bool HasWindow() const { return vWindow.HoldsObject(); }
  std::int32_t Count() const { return nInserted; }
  // Why the last StartWord got no application, as the host said it.
  const std::string& startFailure() const { return startFailure_; }
  // Lets a test start near the largest count without billions of calls.
  void SetCountForTesting(std::int32_t count) { nInserted = count; }

 private:
  void ScrollDocument();

  ObjectRegistry& registry_;
  ObjectRef objWord;
  Variant vDoc;
  Variant vRange;
  Variant vWindow;  // replaced by NewDocument, never cleared
  std::int32_t nInserted = 0;
  std::string startFailure_;
};
