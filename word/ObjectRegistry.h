#pragma once
// Program identifiers: "Word.Application" gives a new application object, or
// the running one, of the document host chosen at start.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "generator/Seam.h"
#include "word/AutomationObject.h"

class ObjectRegistry {
 public:
  virtual ~ObjectRegistry() = default;
  virtual CallResult CreateObject(std::string_view progId) = 0;
  virtual CallResult GetRunningObject(std::string_view progId) = 0;
};

// The program's registry: each host registers a factory under its name, and
// the one chosen with --host answers "Word.Application".
class HostRegistry final : public ObjectRegistry {
 public:
  using Factory = std::function<CallResult()>;
  static constexpr std::string_view kWordApplication = "Word.Application";

  void Register(std::string name, Factory createApplication);
  // False when no host of that name was registered.
  bool Choose(const std::string& name);
  std::string chosen() const { return chosen_; }

  CallResult CreateObject(std::string_view progId) override;
  CallResult GetRunningObject(std::string_view progId) override;

 private:
  std::map<std::string, Factory> factories_;
  std::string chosen_;
  std::weak_ptr<AutomationObject> running_;
};

using Registry = Seam<ObjectRegistry, HostRegistry>;
