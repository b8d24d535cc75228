#pragma once
// The keyboard host lives in a module of its own, linked to the X
// libraries it presses keys with: the program loads it only when the host
// is chosen. No X header here.

#include <cstdint>

class HostRegistry;
class KeyboardWatch;

// The module's file name, among the program's modules.
inline constexpr const char* kKeyboardModule = "libjargonix-keyboard.so";
// What it exports: registers the host under "keyboard". `stateFolder` is
// where the host keeps what it must remember between runs (the portal's
// restore token): the lists' folder.
inline constexpr const char* kRegisterKeyboardHostFunction = "RegisterJargonixKeyboardHost";

extern "C" {
typedef void (*RegisterKeyboardHostFunction)(HostRegistry* registry, KeyboardWatch* watch, std::uint64_t window,
                                             const char* stateFolder);
}
