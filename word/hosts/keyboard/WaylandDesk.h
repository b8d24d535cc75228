#pragma once
// The windows of a Wayland session, as far as Wayland lets a program know
// them: not at all. There is no window to pick nor to name: the keys go to
// whichever window the user clicked during a countdown shown in the main
// window, and wait while one of ours has the keyboard.

#include <chrono>
#include <memory>

#include "word/hosts/keyboard/KeyboardDesk.h"

class KeyboardWatch;
class WaylandSession;

class WaylandDesk final : public KeyboardDesk {
 public:
  // `watch` says whether one of our windows has the keyboard (may be null:
  // then never).
  explicit WaylandDesk(KeyboardWatch* watch);

  bool Open(std::string& why) override;
  // Lets the countdown run, then answers the window that has the keyboard.
  WindowId PickWindow(const std::function<bool()>& keepWaiting) override;
  std::string PickNotice() const override;
  bool Exists(WindowId window) override;
  bool IsOurs(WindowId) override { return false; }
  std::string Title(WindowId) override { return "Fenêtre active"; }
  // The user chose it by clicking it: it has the keyboard already.
  void Activate(WindowId) override {}
  std::unique_ptr<KeyboardBackend> KeysFor(WindowId window) override;

 private:
  KeyboardWatch* watch_;
  std::shared_ptr<WaylandSession> session_;
  std::chrono::steady_clock::time_point countdownEnd_{};
};
