/*
 * Keeps each host's factory by name, the chosen name, and a weak pointer to the application last
 * created. CreateObject calls the chosen factory and remembers its object; GetRunningObject
 * returns that object while someone still holds it; choosing a different host forgets it. Both
 * answer only the "Word.Application" identifier, in any case.
 */
#include "word/ObjectRegistry.h"

#include <algorithm>

void HostRegistry::Register(std::string name, Factory createApplication, Availability whyUnavailable) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  // A registration without a check keeps any check given earlier under that name.
  if (whyUnavailable) availability_[name] = std::move(whyUnavailable);
  factories_[std::move(name)] = std::move(createApplication);
}

bool HostRegistry::Choose(const std::string& name) {
  if (!factories_.count(name)) return false;
  // The application of the host let go is not the running one of the next.
  if (name != chosen_) running_.reset();
  chosen_ = name;
  return true;
}

std::string HostRegistry::WhyUnavailable(const std::string& name) const {
  if (!factories_.count(name)) return "unknown host: " + name;
  const auto check = availability_.find(name);
  return check == availability_.end() ? std::string() : check->second();
}

CallResult HostRegistry::CreateObject(std::string_view progId) {
  if (!SameMember(progId, kWordApplication)) return CallResult::Failure("no such program: " + std::string(progId));
  const auto factory = factories_.find(chosen_);
  if (factory == factories_.end()) return CallResult::Failure("no document host chosen");
  CallResult created = factory->second();
  if (created.ok && created.value.HoldsObject()) running_ = created.value.object();
  return created;
}

CallResult HostRegistry::GetRunningObject(std::string_view progId) {
  if (!SameMember(progId, kWordApplication)) return CallResult::Failure("no such program: " + std::string(progId));
  // The weak pointer keeps nothing alive: once the last holder drops the application, lock gives
  // null and this fails.
  if (auto running = running_.lock()) return CallResult::Success(Variant::Object(std::move(running)));
  return CallResult::Failure("the application is not running");
}
