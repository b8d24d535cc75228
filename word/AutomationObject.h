#pragma once
// An object of the word processor, reached by member name at run time. Every
// call may fail, and says so in its result: nothing is thrown across this
// interface.

#include <span>
#include <string>
#include <string_view>

#include "word/Variant.h"

enum class CallKind { Method, PropertyGet, PropertyPut };

struct CallResult {
  bool ok = false;
  Variant value;      // the method's result or the property's value
  std::string error;  // why it failed

  static CallResult Success(Variant value = {}) { return {true, std::move(value), {}}; }
  static CallResult Failure(std::string why) { return {false, {}, std::move(why)}; }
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
