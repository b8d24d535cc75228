#include "word/ObjectRegistry.h"

void HostRegistry::Register(std::string name, Factory createApplication) {
  factories_[std::move(name)] = std::move(createApplication);
}

bool HostRegistry::Choose(const std::string& name) {
  if (!factories_.count(name)) return false;
  chosen_ = name;
  return true;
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
  if (auto running = running_.lock()) return CallResult::Success(Variant::Object(std::move(running)));
  return CallResult::Failure("the application is not running");
}
