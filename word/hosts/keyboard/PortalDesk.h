#pragma once
// The windows of a Wayland desktop that offers the remote-desktop portal
// (GNOME, KDE Plasma): at each new document a portal session is asked for,
// which the desktop grants after its own dialog (or at once, with the
// restore token of an earlier session); then the countdown, during which
// the user clicks the window to type into, as with the virtual keyboard.

#include <QDBusConnection>
#include <chrono>
#include <filesystem>
#include <memory>

#include "word/hosts/keyboard/KeyboardDesk.h"

class KeyboardWatch;
class PortalSession;

class PortalDesk final : public KeyboardDesk {
 public:
  // `watch` says whether one of our windows has the keyboard (may be null);
  // `tokenFile` keeps the restore token (RestoreToken.h).
  PortalDesk(KeyboardWatch* watch, QDBusConnection bus, std::filesystem::path tokenFile);
  ~PortalDesk() override;

  bool Open(std::string& why) override;
  // The session, while the desktop asks the user, then the countdown.
  WindowId PickWindow(const std::function<bool()>& keepWaiting) override;
  std::string PickNotice() const override;
  std::string WhyNoWindow() const override { return whyNoWindow_; }
  bool Exists(WindowId window) override;
  bool IsOurs(WindowId) override { return false; }
  std::string Title(WindowId) override { return "Fenêtre active"; }
  void Activate(WindowId) override {}
  // The keys take the session: it ends with them.
  std::unique_ptr<KeyboardBackend> KeysFor(WindowId window) override;

 private:
  KeyboardWatch* watch_;
  QDBusConnection bus_;
  std::filesystem::path tokenFile_;
  std::shared_ptr<PortalSession> session_;
  std::string whyNoWindow_;
  bool askingDesktop_ = false;
  std::chrono::steady_clock::time_point countdownEnd_{};
};
