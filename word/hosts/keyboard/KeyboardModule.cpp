// The keyboard module's entry point: registers the host, on X11, in the
// program's registry.

#include "base/KeyboardModule.h"

#include "word/hosts/keyboard/KeyboardHost.h"
#include "word/hosts/keyboard/X11Desk.h"
#ifdef JARGONIX_WITH_WAYLAND_KEYS
#include "word/hosts/keyboard/WaylandDesk.h"
#include "word/hosts/keyboard/WaylandSession.h"
#endif

extern "C" __attribute__((visibility("default"))) void RegisterJargonixKeyboardHost(HostRegistry* registry,
                                                                                    KeyboardWatch* watch,
                                                                                    std::uint64_t window) {
#ifdef JARGONIX_WITH_WAYLAND_KEYS
  // In a Wayland session X reaches only XWayland's windows: the keys go
  // through the compositor, unless an X window was named (--window).
  if (window == 0 && InWaylandSession()) {
    RegisterKeyboardHost(
        *registry, [watch] { return std::make_unique<WaylandDesk>(watch); }, watch, window);
    return;
  }
#endif
  RegisterKeyboardHost(
      *registry, [] { return std::make_unique<X11Desk>(); }, watch, window);
}
