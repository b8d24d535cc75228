#include "word/hosts/keyboard/X11Keys.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <thread>

#include "word/hosts/keyboard/X11Connection.h"

X11Keys::X11Keys(std::shared_ptr<X11Connection> connection, Window target)
    : connection_(std::move(connection)), display_(connection_->display()), target_(target) {
  ReadKeymap();
}

X11Keys::~X11Keys() {
  RestoreKeys();
  if (keymap_) XkbFreeKeyboard(keymap_, 0, True);
}

void X11Keys::ReadKeymap() {
  if (keymap_) XkbFreeKeyboard(keymap_, 0, True);
  keymap_ = XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
  found_.clear();
  shiftKey_ = level3Key_ = 0;
  level3Mask_ = 0;
  if (!keymap_) {
    lent_.clear();
    pool_.clear();
    return;
  }
  // A key another program changed since we lent it (a new layout) is no
  // longer ours to lend or give back.
  std::erase_if(lent_, [&](const Lent& lent) {
    return XkbKeyNumGroups(keymap_, lent.code) == 0 || XkbKeySymEntry(keymap_, lent.code, 0, 0) != lent.keysym;
  });
  std::erase_if(pool_, [&](KeyCode code) {
    return XkbKeyNumGroups(keymap_, code) != 0 &&
           std::none_of(lent_.begin(), lent_.end(), [&](const Lent& lent) { return lent.code == code; });
  });
  // From the top: the keycodes least likely to be a key of a real keyboard.
  for (int code = keymap_->max_key_code; code >= keymap_->min_key_code; --code) {
    const unsigned modifiers = keymap_->map->modmap[code];
    const int groups = XkbKeyNumGroups(keymap_, code);
    if (groups == 0 && modifiers == 0 && std::find(pool_.begin(), pool_.end(), code) == pool_.end())
      pool_.push_back(static_cast<KeyCode>(code));
    for (int group = 0; group < groups; ++group) {
      const KeySym first = XkbKeySymEntry(keymap_, code, 0, group);
      if ((first == XK_Shift_L || (first == XK_Shift_R && !shiftKey_)) && (modifiers & ShiftMask))
        shiftKey_ = static_cast<KeyCode>(code);
      // AltGr, wherever the layout puts it, and whichever modifier it sets.
      if (first == XK_ISO_Level3_Shift && (modifiers & ~(ShiftMask | LockMask | ControlMask)) && !level3Key_) {
        level3Key_ = static_cast<KeyCode>(code);
        level3Mask_ = modifiers;
      }
    }
  }
}

void X11Keys::ReadKeymapIfChanged() {
  bool changed = !keymap_;
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
      changed = true;
    } else if (event.type == connection_->xkbEventType()) {
      changed = true;
    }
  }
  if (changed) ReadKeymap();
}

std::optional<X11Keys::Stroke> X11Keys::Find(KeySym keysym, char32_t unicode) {
  if (!keymap_) return std::nullopt;
  XkbStateRec state{};
  if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return std::nullopt;
  // The group the user has active, and what stays locked (Caps Lock, Num
  // Lock) while our keys go: they change the level a key gives.
  const int group = state.group;
  const unsigned locked = state.locked_mods;
  const auto key = std::make_tuple(keysym, unicode, group, locked);
  if (const auto known = found_.find(key); known != found_.end()) return known->second;

  std::vector<unsigned> modifiers{0};
  if (shiftKey_) modifiers.push_back(ShiftMask);
  if (level3Key_) modifiers.push_back(level3Mask_);
  if (shiftKey_ && level3Key_) modifiers.push_back(ShiftMask | level3Mask_);
  std::optional<Stroke> stroke;
  for (const unsigned held : modifiers) {
    for (int code = keymap_->min_key_code; code <= keymap_->max_key_code && !stroke; ++code) {
      if (keymap_->map->modmap[code] != 0 || XkbKeyNumGroups(keymap_, code) == 0) continue;
      unsigned consumed = 0;
      KeySym made = NoSymbol;
      if (!XkbTranslateKeyCode(keymap_, static_cast<KeyCode>(code), XkbBuildCoreState(held | locked, group), &consumed,
                               &made) ||
          made == NoSymbol)
        continue;
      // Caps Lock that the key's levels do not use still capitalizes, as
      // the window's toolkit will do it.
      if ((locked & LockMask) && !(consumed & LockMask)) {
        KeySym lower = made, upper = made;
        XConvertCase(made, &lower, &upper);
        made = upper;
      }
      // The keypad's keys depend on Num Lock, and some windows read them
      // as keys rather than characters.
      if (IsKeypadKey(made)) continue;
      const bool match = unicode ? xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(made)) == unicode : made == keysym;
      if (match) stroke = Stroke{static_cast<KeyCode>(code), held};
    }
    if (stroke) break;
  }
  found_[key] = stroke;
  return stroke;
}

std::optional<KeyCode> X11Keys::Lend(KeySym keysym) {
  if (pool_.empty()) return std::nullopt;
  // The key pressed longest ago (one never pressed first): a key lent to a
  // character still in use keeps it.
  const auto lastPress = [&](KeyCode code) {
    const auto pressed = pressed_.find(code);
    return pressed == pressed_.end() ? std::chrono::steady_clock::time_point{} : pressed->second;
  };
  const KeyCode code =
      *std::min_element(pool_.begin(), pool_.end(), [&](KeyCode a, KeyCode b) { return lastPress(a) < lastPress(b); });
  // Never changed while a press of it may still be unread by the window.
  std::this_thread::sleep_until(lastPress(code) + kSettle);
  // Both cases of a letter, so that Caps Lock and Shift give what they
  // give on any key.
  std::array<KeySym, 2> symbols{keysym, keysym};
  XConvertCase(keysym, &symbols[0], &symbols[1]);
  XChangeKeyboardMapping(display_, code, static_cast<int>(symbols.size()), symbols.data(), 1);
  std::erase_if(lent_, [&](const Lent& lent) { return lent.code == code; });
  lent_.push_back({code, symbols[0]});
  // Once the server has it, the window hears of the new mapping before our
  // key, which comes after it.
  connection_->Sync();
  ReadKeymap();
  return code;
}

void X11Keys::Press(const Stroke& stroke) {
  std::vector<KeyCode> held;
  if (stroke.modifiers & ShiftMask) held.push_back(shiftKey_);
  if (level3Mask_ && (stroke.modifiers & level3Mask_)) held.push_back(level3Key_);
  // First pressed, and last released: the same key.
  const KeyCode outer = held.empty() ? stroke.code : held.front();
  if (outer == lastReleased_) std::this_thread::sleep_until(releasedAt_ + kSameKeyApart);
  for (const KeyCode key : held) XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, stroke.code, True, CurrentTime);
  XTestFakeKeyEvent(display_, stroke.code, False, CurrentTime);
  for (auto key = held.rbegin(); key != held.rend(); ++key) XTestFakeKeyEvent(display_, *key, False, CurrentTime);
  lastReleased_ = outer;
}

bool X11Keys::Type(KeySym keysym, char32_t unicode) {
  ReadKeymapIfChanged();
  std::optional<Stroke> stroke = Find(keysym, unicode);
  if (!stroke) {
    const KeySym wanted = keysym ? keysym : xkb_utf32_to_keysym(unicode);
    if (wanted == NoSymbol || !Lend(wanted)) return false;
    stroke = Find(keysym, unicode);  // the lent key, with its levels
    if (!stroke) return false;
  }
  Press(*stroke);
  pressed_[stroke->code] = std::chrono::steady_clock::now();
  // The server has the keys before the next check of the focus.
  const bool sent = connection_->Sync() == 0;
  releasedAt_ = std::chrono::steady_clock::now();
  return sent;
}

bool X11Keys::SendText(std::u32string_view text) {
  bool all = true;
  for (const char32_t c : text) all = Type(NoSymbol, c) && all;
  return all;
}

bool X11Keys::SendReturn() { return Type(XK_Return, 0); }

bool X11Keys::TargetHasFocus() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const Window root = connection_->root();
  if (focus == PointerRoot) {
    // The keyboard follows the pointer: the deepest window under it.
    focus = root;
    for (;;) {
      Window rootReturn = None, child = None;
      int x = 0, y = 0, wx = 0, wy = 0;
      unsigned mask = 0;
      if (!XQueryPointer(display_, focus, &rootReturn, &child, &x, &y, &wx, &wy, &mask) || child == None) break;
      focus = child;
    }
  }
  bool inside = false;
  for (Window window = focus; window != None && window != root;) {
    if (window == target_) {
      inside = true;
      break;
    }
    Window rootReturn = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) break;
    if (children) XFree(children);
    window = parent;
  }
  connection_->Sync();
  return inside;
}

bool X11Keys::UserHoldsModifier() {
  XkbStateRec state{};
  if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return true;  // not known: never a shortcut
  return (state.base_mods | state.latched_mods) != 0;
}

bool X11Keys::TargetGone() {
  XWindowAttributes attributes;
  const bool gone = !XGetWindowAttributes(display_, target_, &attributes);
  connection_->Sync();
  return gone;
}

void X11Keys::RestoreKeys() {
  if (lent_.empty()) return;
  // Each given back once its last press had time to be read.
  for (const Lent& lent : lent_)
    if (const auto pressed = pressed_.find(lent.code); pressed != pressed_.end())
      std::this_thread::sleep_until(pressed->second + kSettle);
  KeySym none = NoSymbol;
  for (const Lent& lent : lent_) XChangeKeyboardMapping(display_, lent.code, 1, &none, 1);
  lent_.clear();
  connection_->Sync();
  ReadKeymap();
}
