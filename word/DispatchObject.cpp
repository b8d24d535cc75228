/*
 * Registers handlers under a key of lower-cased name and call kind, so Invoke finds a member
 * whatever its case, and a getter and a setter of one name stay apart. Any exception a handler
 * throws becomes a failed result, so nothing is thrown across the interface.
 */
#include "word/DispatchObject.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

// The cast to unsigned char keeps bytes above 127 valid arguments for tolower; "InsertAfter" and
// "INSERTAFTER" both give "insertafter".
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

}  // namespace

bool SameMember(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

CallResult DispatchObject::Invoke(std::string_view member, CallKind kind, Args args) {
  const auto found = members_.find({Folded(member), kind});
  if (found == members_.end()) return CallResult::Failure("unknown member " + std::string(member));
  try {
    return found->second(args);
  } catch (const std::exception& error) {
    return CallResult::Failure(error.what());
  } catch (...) {
    return CallResult::Failure("the call failed");
  }
}

void DispatchObject::Method(std::string_view name, Handler handler) {
  // Registering the same name and kind again replaces the earlier handler.
  members_[{Folded(name), CallKind::Method}] = std::move(handler);
}

void DispatchObject::Getter(std::string_view name, Handler handler) {
  members_[{Folded(name), CallKind::PropertyGet}] = std::move(handler);
}

void DispatchObject::Setter(std::string_view name, Handler handler) {
  members_[{Folded(name), CallKind::PropertyPut}] = std::move(handler);
}
