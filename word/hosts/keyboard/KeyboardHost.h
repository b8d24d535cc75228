#pragma once
// Any window of the user's session as the document host: "Word.Application"
// answered by key presses. A new document is a window the user clicks (or
// the one given with --window); its text is typed into it with the keys of
// the active keyboard layout; a paragraph break is Return; scrolling is the
// window's own business, and the document belongs to its application: never
// saved, never closed by us.

#include <functional>
#include <memory>
#include <string>

#include "word/hosts/keyboard/KeyboardDesk.h"

class HostRegistry;
class KeyboardWatch;

using DeskFactory = std::function<std::unique_ptr<KeyboardDesk>()>;

// Registers the host under the name "keyboard". `watch`, when given, shows
// the notice while the user chooses the window; `window`, when not 0, is
// chosen without asking while it exists. `whyUnavailable`, when given, says
// why the session offers no way in (the menu greys the host with it).
void RegisterKeyboardHost(HostRegistry& registry, DeskFactory desk, KeyboardWatch* watch, WindowId window,
                          std::function<std::string()> whyUnavailable = {});
