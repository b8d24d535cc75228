#pragma once
// Key presses for one window through the X server's XTEST extension, with
// the keys of the layout group the user has active, read through XKB: each
// character is the keycode and level (Shift, AltGr) that make its keysym in
// that group. A character the group lacks (no dead-key guessing) goes
// through a keycode that has no symbol, lent to it for the moment; it is
// given back once the window had time to read the key (RestoreKeys).

#include <X11/XKBlib.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "word/hosts/keyboard/KeyboardBackend.h"

class X11Connection;

class X11Keys final : public KeyboardBackend {
 public:
  X11Keys(std::shared_ptr<X11Connection> connection, Window target);
  ~X11Keys() override;

  bool SendText(std::u32string_view text) override;
  bool SendReturn() override;
  bool TargetHasFocus() override;
  bool UserHoldsModifier() override;
  bool TargetGone() override;
  void RestoreKeys() override;

  // How long a lent key stays as it is after its last press, at least: the
  // window reads the mapping when it handles the key (Xlib and the
  // toolkits fetch it then), which may come well after we sent it when the
  // window is busy.
  static constexpr std::chrono::milliseconds kSettle{700};
  static constexpr std::chrono::milliseconds kPerChange{100};

 private:
  struct Stroke {
    KeyCode code = 0;
    unsigned modifiers = 0;  // real modifiers to hold: Shift, the AltGr one
  };
  // The keycode and modifiers that type `keysym` (when `unicode` is 0) or
  // the character `unicode` now, in the active group.
  std::optional<Stroke> Find(KeySym keysym, char32_t unicode);
  bool Type(KeySym keysym, char32_t unicode);
  void Press(const Stroke& stroke);
  // Lends a keycode with no symbol to the keysym; nothing when none is free.
  std::optional<KeyCode> Lend(KeySym keysym);
  void ReadKeymapIfChanged();
  void ReadKeymap();

  std::shared_ptr<X11Connection> connection_;
  Display* display_;
  Window target_;
  XkbDescPtr keymap_ = nullptr;
  KeyCode shiftKey_ = 0;
  KeyCode level3Key_ = 0;
  unsigned level3Mask_ = 0;
  std::vector<KeyCode> spare_;  // keycodes without symbols, from the top
  struct Lent {
    KeyCode code;
    std::chrono::steady_clock::time_point lastPress;
    bool stale;  // may be lent again at once: the window has read it
  };
  std::vector<Lent> lent_;
  int changes_ = 0;  // changes of the mapping since the lent keys were last taken back
  // What was found, by character or keysym, group and locked modifiers.
  std::map<std::tuple<KeySym, char32_t, int, unsigned>, std::optional<Stroke>> found_;
};
