// The keyboard module's entry point: registers the host, on X11, in the
// program's registry.

#include "word/hosts/keyboard/KeyboardModule.h"

#include "word/hosts/keyboard/KeyboardHost.h"
#include "word/hosts/keyboard/X11Desk.h"

extern "C" __attribute__((visibility("default"))) void RegisterJargonixKeyboardHost(HostRegistry* registry,
                                                                                    KeyboardWatch* watch,
                                                                                    std::uint64_t window) {
  RegisterKeyboardHost(
      *registry, [] { return std::make_unique<X11Desk>(); }, watch, window);
}
