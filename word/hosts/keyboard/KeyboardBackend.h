#pragma once
// One way of pressing keys for a window the user chose (the X server's test
// extension, X11Keys; the Wayland compositor's virtual keyboard, WaylandKeys;
// the desktop's remote-desktop portal, PortalKeys). The host's rules (wait for the keyboard,
// wait for the user's modifiers, the lost window) live once above it, in KeyboardTyping; a backend only does what it is
// asked, one call at a time.

#include <string>
#include <string_view>

class KeyboardBackend {
 public:
  virtual ~KeyboardBackend() = default;
  // Presses and releases what types each character, as the keyboard's
  // active layout makes it (a character it lacks through a key lent for the
  // moment). Nothing stays pressed. False when a character could not be
  // typed at all.
  virtual bool SendText(std::u32string_view text) = 0;
  // The Return key: a paragraph break.
  virtual bool SendReturn() = 0;
  // Whether the chosen window (or a window inside it) has the keyboard.
  virtual bool TargetHasFocus() = 0;
  // Whether the user holds Shift, Ctrl, Alt, AltGr or Super: a key of ours
  // would then become a shortcut.
  virtual bool UserHoldsModifier() = 0;
  // Whether the chosen window no longer exists.
  virtual bool TargetGone() = 0;
  // Gives back whatever keys were lent to characters the layout lacks, once
  // the window had time to read them: the keyboard's mapping as it was.
  // Lent keys stay lent between sends (the window may read its keys well
  // after we sent them, and reads the mapping as it is then): the host
  // calls this once the typing has rested a while, and at its end.
  virtual void RestoreKeys() = 0;
  // What the user reads while the keys wait for the window to have the
  // keyboard, when the backend knows better than the window's title
  // (French, UTF-8); "" for the usual sentence.
  virtual std::string WhyNoFocus() const { return {}; }
  // Why the document is lost once TargetGone(), when it is not that the
  // window was closed (French, UTF-8); "" for the usual sentence.
  virtual std::string WhyGone() const { return {}; }
};
