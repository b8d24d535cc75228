#pragma once
// The windows of the user's session, as the keyboard host needs them: open
// the display, let the user click a window, name it, bring it forward, and
// press keys for it. The X11 one is X11Desk; tests use a fake.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "word/hosts/keyboard/KeyboardBackend.h"

using WindowId = std::uint64_t;

class KeyboardDesk {
 public:
  virtual ~KeyboardDesk() = default;
  // Connects once; false, with why (French, what works instead), when there
  // is no display to type into.
  virtual bool Open(std::string& why) = 0;
  // Shows a cross until the user clicks a window, whose id comes back; 0
  // when they pressed Escape, clicked the desktop or a window of this
  // program, or `keepWaiting` said to stop (called between short waits).
  virtual WindowId PickWindow(const std::function<bool()>& keepWaiting) = 0;
  virtual bool Exists(WindowId window) = 0;
  // A window of this program: never a target.
  virtual bool IsOurs(WindowId window) = 0;
  // Its title, UTF-8.
  virtual std::string Title(WindowId window) = 0;
  // Asks the window manager to give it the keyboard, as a click would.
  virtual void Activate(WindowId window) = 0;
  virtual std::unique_ptr<KeyboardBackend> KeysFor(WindowId window) = 0;
  // What the main window shows while PickWindow waits (French, UTF-8).
  virtual std::string PickNotice() const { return "Cliquez dans la fenêtre où taper le pipeau…"; }
  // Why the last PickWindow chose nothing, when it was not the user's doing
  // (the desktop refused its keyboard: French, UTF-8, with what works
  // instead); "" otherwise.
  virtual std::string WhyNoWindow() const { return {}; }
};
