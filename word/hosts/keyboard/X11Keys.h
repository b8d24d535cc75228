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

  // How long after its last press a lent key is left as it is, at least.
  // The window reads the mapping lazily: told that a key changed, Xlib and
  // the toolkits fetch its symbols only when they next handle a key, as the
  // server has them then. A key of ours still unread when the key is lent
  // to another character would arrive as that one; a busy window reads its
  // keys well after we sent them.
  static constexpr std::chrono::milliseconds kSettle{1500};
  // How long a key released is left up before it is pressed again. The
  // toolkits (LibreOffice's own X11 one, among others) take a release
  // followed by a press of the same key at the same server time as the
  // key's autorepeat, and a doubled letter sent at once ("nn") would come
  // out single; the server counts its time in milliseconds.
  static constexpr std::chrono::milliseconds kSameKeyApart{2};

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
  // The keycodes we may lend: without symbols when first seen, or lent by us.
  std::vector<KeyCode> pool_;
  struct Lent {
    KeyCode code;
    KeySym keysym;  // its first level, as we set it
  };
  std::vector<Lent> lent_;
  // When each key was last pressed by us: a key is lent again only once it
  // has rested kSettle, and the one pressed longest ago is lent first, so
  // that a character in use keeps its key and keys rarely change.
  std::map<KeyCode, std::chrono::steady_clock::time_point> pressed_;
  // The key released last, and when the server had it (kSameKeyApart).
  KeyCode lastReleased_ = 0;
  std::chrono::steady_clock::time_point releasedAt_{};
  // What was found, by character or keysym, group and locked modifiers.
  std::map<std::tuple<KeySym, char32_t, int, unsigned>, std::optional<Stroke>> found_;
};
