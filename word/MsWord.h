#pragma once
// The program's only contact with its word processor, reached by member name
// through the automation layer. Every step of every operation is guarded on
// its own: a failing step is skipped and the operation goes on, and trouble
// shows only in the results (false from StartWord, "" from NewDocument).
// One failure is not the end: what ends a document is the host saying that
// it, or the whole application, is gone (lost()).

#include <cstdint>
#include <string>

#include <initializer_list>
#include <optional>
#include <string_view>

#include "word/AutomationObject.h"
#include "word/SaveOptions.h"
#include "word/Variant.h"

class ObjectRegistry;

class MsWord {
 public:
  explicit MsWord(ObjectRegistry& registry);

  bool StartWord();
  void SetWordVisible(bool bVisible);
  std::string NewDocument();
  std::int32_t InsertSentence(const std::string& szSentence);
  // Appends the text; a text that begins with "." also scrolls (but is not
  // counted: InsertSentence counts each sentence once).
  void TypeText(const std::string& szTyped);
  void InsertParagraph();
  // Quits the host; at the end of a session, without asking about unsaved
  // documents (their question came before, with the session manager's leave).
  void QuitWord(WdSaveOptions SaveChanges = wdPromptToSaveChanges);
  // Whether every open document is saved; true when the host cannot tell.
  bool DocumentsSaved();
  // Asks the user about each document's unsaved text, closing nothing;
  // false when they cancelled.
  bool SaveDocumentsAsking();

  // For tests and the main window's state, read only.
  bool HasApplication() const { return objWord_ != nullptr; }
  bool HasDocument() const { return vDoc_.HoldsObject(); }
  bool HasRange() const { return vRange_.HoldsObject(); }
  bool HasWindow() const { return vWindow_.HoldsObject(); }
  std::int32_t Count() const { return nInserted_; }
  // Why the last StartWord got no application, as the host said it.
  const std::string& startFailure() const { return startFailure_; }
  // Whether the last StartWord got no application because the user gave
  // its start up: nothing to tell them, they asked for it.
  bool startCancelled() const { return startCancelled_; }
  // What is gone for good, and why, since the last NewDocument that gave a
  // name. A lost document is let go (no range, document or window held; the
  // application too when it went), so nothing more is counted.
  struct Loss {
    Gone what = Gone::Nothing;
    std::string reason;  // French, from the host
  };
  const Loss& lost() const { return lost_; }
  // Why the last text went nowhere for now (the document's window does not
  // have the keyboard...), in French; "" when it was written. Such text is
  // not counted: the caller hands it over again.
  const std::string& waiting() const { return waiting_; }
  // Why the last NewDocument gave no document, when the host has something
  // to tell the user (French); "" otherwise.
  const std::string& documentRefusal() const { return documentRefusal_; }
  // Lets a test start near the largest count without billions of calls.
  void SetCountForTesting(std::int32_t count) { nInserted_ = count; }

 private:
  void ScrollDocument();
  // One call through a value that may hold no object: nothing when there is
  // no object or the call fails, so that a step can give up at its first
  // failure. A loss is noted.
  std::optional<Variant> Call(const Variant& on, std::string_view member, CallKind kind,
                              std::initializer_list<Variant> args = {});
  std::optional<Variant> Get(const Variant& on, std::string_view member, std::initializer_list<Variant> args = {});
  std::optional<Variant> Method(const Variant& on, std::string_view member, std::initializer_list<Variant> args = {});
  void Put(const Variant& on, std::string_view member, Variant value);
  // The application's documents collection.
  std::optional<Variant> Documents();
  void NoteLoss(const CallResult& result);

  ObjectRegistry& registry_;
  ObjectRef objWord_;
  Variant vDoc_;
  Variant vRange_;
  Variant vWindow_;  // replaced by NewDocument, never cleared
  std::int32_t nInserted_ = 0;
  std::string startFailure_;
  bool startCancelled_ = false;
  Loss lost_;
  std::string waiting_;
  std::string documentRefusal_;
};
