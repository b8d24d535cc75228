#pragma once
// The keyboard host, taken from its module (word/hosts/keyboard/KeyboardModule.h)
// the first time "keyboard" is asked for an application: registering it
// loads nothing. When the module cannot be loaded, each start fails with the
// reason, in French, which the main window shows like any failed start.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "word/hosts/keyboard/KeyboardWatch.h"

class HostRegistry;

void RegisterKeyboardHostFromModule(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                    KeyboardWatch* watch, std::uint64_t window);

// What the main window shows while the user chooses the window to type
// into: the notice where the sentences show, the windows kept answering.
class KeyboardNoticeWatch final : public KeyboardWatch {
 public:
  explicit KeyboardNoticeWatch(std::function<void(const std::string&)> show) : show_(std::move(show)) {}
  bool Waiting(const std::string& notice, std::chrono::milliseconds slice) override;
  void After(std::chrono::milliseconds delay, std::function<void()> call) override;
  bool OursHasFocus() override;

 private:
  std::function<void(const std::string&)> show_;
  std::string shown_;
};
