#include "word/hosts/keyboard/WaylandSession.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

constexpr int kFlushWaitMs = 1000;

const std::string kWhatWorks =
    "choisissez la fenêtre Jargonix ou LibreOffice Writer dans le menu « Traitement de texte ».";

std::string Unreachable() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::string("Le bureau Wayland (") + (name ? name : "") +
         ") n'a pas pu être joint : aucune autre fenêtre ne peut recevoir le pipeau ; " + kWhatWorks;
}

std::string NoVirtualKeyboard() {
  return "Ce bureau Wayland n'offre ni le portail de bureau à distance (celui de GNOME et de KDE Plasma) ni de "
         "clavier virtuel (zwp_virtual_keyboard_v1, celui de sway et des bureaux wlroots), les voies de Word Jargonix "
         "vers les autres fenêtres ici : " +
         kWhatWorks;
}

}  // namespace

void WaylandSession::Global(void* data, wl_registry* registry, unsigned name, const char* interface, unsigned) {
  auto* session = static_cast<WaylandSession*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !session->seat_) {
    session->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 && !session->keyboards_) {
    session->keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}

void WaylandSession::GlobalRemove(void*, wl_registry*, unsigned) {}

std::shared_ptr<WaylandSession> WaylandSession::Connect(std::string& why) {
  std::shared_ptr<WaylandSession> session(new WaylandSession);
  session->display_ = wl_display_connect(nullptr);
  if (!session->display_) {
    why = Unreachable();
    return nullptr;
  }
  static const wl_registry_listener listener{&WaylandSession::Global, &WaylandSession::GlobalRemove};
  session->registry_ = wl_display_get_registry(session->display_);
  wl_registry_add_listener(session->registry_, &listener, session.get());
  if (wl_display_roundtrip(session->display_) < 0) {
    why = Unreachable();
    return nullptr;
  }
  if (!session->seat_ || !session->keyboards_) {
    why = NoVirtualKeyboard();
    return nullptr;
  }
  return session;
}

WaylandSession::~WaylandSession() {
  if (keyboards_) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) {
    wl_display_flush(display_);
    wl_display_disconnect(display_);
  }
}

bool WaylandSession::Broken() const { return wl_display_get_error(display_) != 0; }

bool WaylandSession::Flush() {
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) return false;
    // The compositor reads slower than we write: wait for room, not forever.
    pollfd writable{wl_display_get_fd(display_), POLLOUT, 0};
    if (poll(&writable, 1, kFlushWaitMs) <= 0) return false;
  }
  return !Broken();
}

bool WaylandSession::RoundTrip() { return wl_display_roundtrip(display_) >= 0; }

std::string WaylandKeysWhyNot() {
  if (!InWaylandSession()) return {};
  static const std::string why = [] {
    std::string reason;
    WaylandSession::Connect(reason);
    return reason;
  }();
  return why;
}
