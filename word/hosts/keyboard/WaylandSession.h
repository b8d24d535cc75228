#pragma once
// Our own connection to the Wayland compositor, apart from the windows'
// (Qt's): the seat and the virtual keyboard manager, for the keyboard host.

#include <cstdlib>
#include <memory>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;

class WaylandSession {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names; nullptr, with why
  // (French, what works instead), when it cannot be reached or does not
  // offer the virtual keyboard.
  static std::shared_ptr<WaylandSession> Connect(std::string& why);
  ~WaylandSession();
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  wl_display* display() const { return display_; }
  wl_seat* seat() const { return seat_; }
  zwp_virtual_keyboard_manager_v1* keyboards() const { return keyboards_; }
  // The compositor closed our connection, or refused a request.
  bool Broken() const;
  // Sends what was asked so far, waiting a little while the compositor's
  // end is full. False when the connection is broken.
  bool Flush();
  // Waits until the compositor has handled everything sent so far.
  bool RoundTrip();

 private:
  WaylandSession() = default;
  static void Global(void* data, wl_registry* registry, unsigned name, const char* interface, unsigned version);
  static void GlobalRemove(void* data, wl_registry* registry, unsigned name);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
};

// Whether WAYLAND_DISPLAY names a session: there, the keyboard host types
// through the compositor, never through X. Inline, so that asking links
// no Wayland library.
inline bool InWaylandSession() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name && *name;
}

// Why no other window of this Wayland session can be typed into through the
// compositor, in French with what works instead (the remote-desktop portal
// is asked apart, PortalAvailability.h); "" when the compositor offers the
// virtual keyboard, or outside Wayland. One round trip the first time, then
// remembered: cheap enough for a menu.
std::string WaylandKeysWhyNot();
