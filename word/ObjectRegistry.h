#pragma once
// Program identifiers: "Word.Application" gives a new application object, or
// the running one, of the document host chosen at start.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Seam.h"
#include "word/AutomationObject.h"

class ObjectRegistry {
 public:
  virtual ~ObjectRegistry() = default;
  virtual CallResult CreateObject(std::string_view progId) = 0;
  virtual CallResult GetRunningObject(std::string_view progId) = 0;
};

// The program's registry: each host registers a factory under its name, and
// the one chosen (with --host, or later from the main window's menu) answers
// "Word.Application".
class HostRegistry final : public ObjectRegistry {
 public:
  using Factory = std::function<CallResult()>;
  // Why the host cannot work here (in French, for the user: what to install,
  // what is missing), or "" when it can. Asked each time the choice is shown,
  // so it must be cheap: no office is started, no module loaded.
  using Availability = std::function<std::string()>;
  static constexpr std::string_view kWordApplication = "Word.Application";

  // A second registration under a name replaces the first's factory (and its
  // availability, when one is given) and keeps its place.
  void Register(std::string name, Factory createApplication, Availability whyUnavailable = {});
  // False when no host of that name was registered.
  bool Choose(const std::string& name);
  std::string chosen() const { return chosen_; }
  // The registered hosts, in the order of their first registration.
  const std::vector<std::string>& names() const { return names_; }
  // "" for a host without an availability check, or an unknown name's reason.
  std::string WhyUnavailable(const std::string& name) const;

  CallResult CreateObject(std::string_view progId) override;
  CallResult GetRunningObject(std::string_view progId) override;

 private:
  std::map<std::string, Factory> factories_;
  std::map<std::string, Availability> availability_;
  std::vector<std::string> names_;
  std::string chosen_;
  std::weak_ptr<AutomationObject> running_;
};

using Registry = Seam<ObjectRegistry, HostRegistry>;
