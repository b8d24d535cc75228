#pragma once
// A base for host objects: members are registered by name with a handler,
// looked up without regard to case, and a handler that throws becomes a
// failed call.

#include <functional>
#include <map>
#include <string>

#include "word/AutomationObject.h"

class DispatchObject : public AutomationObject {
 public:
  using Args = std::span<const Variant>;
  using Handler = std::function<CallResult(Args)>;

  CallResult Invoke(std::string_view member, CallKind kind, Args args) final;

 protected:
  void Method(std::string_view name, Handler handler);
  void Getter(std::string_view name, Handler handler);
  void Setter(std::string_view name, Handler handler);

 private:
  std::map<std::pair<std::string, CallKind>, Handler> members_;
};
