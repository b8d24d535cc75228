#pragma once
// An object of the word processor, reached by member name at run time. Every
// call may fail, and says so in its result: nothing is thrown across this
// interface.

#include <span>
#include <string>
#include <string_view>

#include "word/Variant.h"

enum class CallKind { Method, PropertyGet, PropertyPut };

// What a failed call says is gone for good: no later call can write there,
// whatever is tried. A plain failure is none of these: the next call may work.
enum class Gone {
  Nothing,
  Document,     // the document (its window was closed); the application is still there
  Application,  // the whole application: it ended, or stopped answering
};

// What a failed call that is not a loss asks of its caller.
enum class Notice {
  None,
  NotNow,   // nothing was written, and the same call may work later (a window
            // that does not have the keyboard): try again, say why meanwhile
  ForUser,  // the host could not, for a reason the user must read (no display,
            // no window chosen)
};

struct CallResult {
  bool ok = false;
  Variant value;      // the method's result or the property's value
  std::string error;  // why it failed; for a loss or a notice, in French, as the user will read it
  Gone gone = Gone::Nothing;
  Notice notice = Notice::None;
  bool cancelled = false;  // the user gave the call up (Annuler while the application started)

  static CallResult Success(Variant value = {}) { return {true, std::move(value), {}, Gone::Nothing, Notice::None}; }
  static CallResult Failure(std::string why) { return {false, {}, std::move(why), Gone::Nothing, Notice::None}; }
  static CallResult Cancelled(std::string why) {
    return {false, {}, std::move(why), Gone::Nothing, Notice::None, true};
  }
  // The document or the application is gone. `why` completes "Le document a
  // été perdu : …", e.g. "sa fenêtre a été fermée", "LibreOffice s'est arrêté".
  static CallResult Lost(Gone what, std::string why) { return {false, {}, std::move(why), what, Notice::None}; }
  // Nothing written now; `why` is a whole sentence, e.g. "En attente de la fenêtre « … »".
  static CallResult NotNow(std::string why) { return {false, {}, std::move(why), Gone::Nothing, Notice::NotNow}; }
  // A whole sentence for the user.
  static CallResult ForUser(std::string why) { return {false, {}, std::move(why), Gone::Nothing, Notice::ForUser}; }
};

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Member names are matched without regard to case. For PropertyPut the
  // last argument is the value assigned.
  virtual CallResult Invoke(std::string_view member, CallKind kind, std::span<const Variant> args) = 0;
};

// Case-insensitive comparison of member names (ASCII).
bool SameMember(std::string_view a, std::string_view b);
