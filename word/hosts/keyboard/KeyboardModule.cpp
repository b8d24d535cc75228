// The keyboard module's entry point: registers the host in the program's
// registry, with the way of typing the session offers.

#include "base/KeyboardModule.h"

#include <filesystem>

#include "word/hosts/keyboard/KeyboardHost.h"
#include "word/hosts/keyboard/X11Desk.h"
#ifdef JARGONIX_WITH_WAYLAND_KEYS
#include "word/hosts/keyboard/WaylandDesk.h"
#include "word/hosts/keyboard/WaylandSession.h"
#endif
#ifdef JARGONIX_WITH_PORTAL_KEYS
#include "word/hosts/keyboard/PortalAvailability.h"
#include "word/hosts/keyboard/PortalDesk.h"
#include "word/hosts/keyboard/RestoreToken.h"
#endif

extern "C" __attribute__((visibility("default"))) void RegisterJargonixKeyboardHost(HostRegistry* registry,
                                                                                    KeyboardWatch* watch,
                                                                                    std::uint64_t window,
                                                                                    const char* stateFolder) {
#ifdef JARGONIX_WITH_WAYLAND_KEYS
  // In a Wayland session X reaches only XWayland's windows: the keys go
  // through the desktop's portal (GNOME, KDE Plasma) or the compositor's
  // virtual keyboard (wlroots), unless an X window was named (--window).
  if (window == 0 && InWaylandSession()) {
#ifdef JARGONIX_WITH_PORTAL_KEYS
    if (PortalOffersKeyboard()) {
      const std::filesystem::path tokenFile = std::filesystem::path(stateFolder ? stateFolder : "") / kRestoreTokenFile;
      RegisterKeyboardHost(
          *registry,
          [watch, tokenFile] { return std::make_unique<PortalDesk>(watch, QDBusConnection::sessionBus(), tokenFile); },
          watch, window);
      return;
    }
#else
    (void)stateFolder;
#endif
    RegisterKeyboardHost(
        *registry, [watch] { return std::make_unique<WaylandDesk>(watch); }, watch, window, WaylandKeysWhyNot);
    return;
  }
#endif
  (void)stateFolder;
  RegisterKeyboardHost(
      *registry, [] { return std::make_unique<X11Desk>(); }, watch, window);
}
