#pragma once
// The keyboard host, taken from its module (base/KeyboardModule.h)
// the first time "keyboard" is asked for an application: registering it
// loads nothing. When the module cannot be loaded, each start fails with the
// reason, in French, which the main window shows like any failed start.

#include <QObject>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "word/hosts/keyboard/KeyboardWatch.h"

class HostRegistry;

// `stateFolder` is where the host keeps what it remembers between runs
// (the lists' folder).
void RegisterKeyboardHostFromModule(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                    KeyboardWatch* watch, std::uint64_t window,
                                    const std::filesystem::path& stateFolder);

// What the main window shows while the user chooses the window to type
// into: the notice where the sentences show, the windows kept answering.
class KeyboardNoticeWatch final : public QObject, public KeyboardWatch {
 public:
  // `keepWaiting`, when given, says whether the user still wants the wait
  // (no Stop meanwhile).
  explicit KeyboardNoticeWatch(std::function<void(const std::string&)> show, std::function<bool()> keepWaiting = {})
      : show_(std::move(show)), keepWaiting_(std::move(keepWaiting)) {}
  bool Waiting(const std::string& notice, std::chrono::milliseconds slice) override;
  void After(std::chrono::milliseconds delay, std::function<void()> call) override;
  bool OursHasFocus() override;
  // Our windows take no key for a moment after keys of ours went out: those
  // still on their way when the user clicks one of our windows (Pause, Stop)
  // reach it, and a space would press its button.
  void KeysSent() override;
  static constexpr auto kKeysInFlight = std::chrono::milliseconds(150);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const std::string&)> show_;
  std::function<bool()> keepWaiting_;
  std::chrono::steady_clock::time_point keysSent_{};
  bool filtering_ = false;
};
