#include "word/hosts/keyboard/OwnKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "generator/Cp1252.h"

namespace {

// XKB keycodes are the Linux input codes plus 8, and X clients (through
// XWayland) take them up to 255.
constexpr std::uint32_t kXkbOffset = 8;
constexpr std::uint32_t kFirstKeycode = 9;

struct ContextFree {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapFree {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct StateFree {
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

// The characters our text can hold: Windows-1252 without its controls.
std::vector<char32_t> Characters() {
  std::vector<char32_t> characters;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const char32_t c = cp1252::ToUnicode(static_cast<unsigned char>(byte));
    if (c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;  // controls, and the bytes Windows-1252 leaves undefined
    characters.push_back(c);
  }
  return characters;
}

std::string KeyName(std::uint32_t keycode) { return "<K" + std::to_string(keycode) + ">"; }

}  // namespace

OwnKeymap::OwnKeymap() {
  struct Key {
    std::uint32_t keycode;
    char32_t character;  // 0 for Return
    xkb_keysym_t keysym;
  };
  std::vector<Key> keys;
  std::uint32_t keycode = kFirstKeycode;
  keys.push_back({keycode++, 0, XKB_KEY_Return});
  for (const char32_t c : Characters()) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(c);
    if (keysym == XKB_KEY_NoSymbol) continue;
    keys.push_back({keycode++, c, keysym});
  }

  // Types and compatibility are the standard ones, so that whoever reads
  // the mapping (a toolkit, XWayland) finds what it expects; every key has
  // one level.
  std::string source = "xkb_keymap {\n  xkb_keycodes \"jargonix\" {\n    minimum = 8;\n    maximum = 255;\n";
  for (const Key& key : keys) source += "    " + KeyName(key.keycode) + " = " + std::to_string(key.keycode) + ";\n";
  source +=
      "  };\n  xkb_types \"jargonix\" { include \"complete\" };\n  xkb_compat \"jargonix\" { include \"complete\" };\n"
      "  xkb_symbols \"jargonix\" {\n";
  for (const Key& key : keys) {
    char name[64];
    xkb_keysym_get_name(key.keysym, name, sizeof name);
    source += "    key " + KeyName(key.keycode) + " { [ " + name + " ] };\n";
  }
  source += "  };\n};\n";

  const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!context) return;
  const std::unique_ptr<xkb_keymap, KeymapFree> keymap(xkb_keymap_new_from_string(
      context.get(), source.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) return;
  const std::unique_ptr<xkb_state, StateFree> state(xkb_state_new(keymap.get()));
  if (!state) return;
  // Only the keys that type their character as the window will read them.
  for (const Key& key : keys) {
    if (key.character == 0) {
      if (xkb_state_key_get_one_sym(state.get(), key.keycode) == XKB_KEY_Return) returnKey_ = key.keycode - kXkbOffset;
    } else if (xkb_state_key_get_utf32(state.get(), key.keycode) == key.character) {
      keys_[key.character] = key.keycode - kXkbOffset;
    }
  }
  if (returnKey_ == 0) return;
  char* written = xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
  if (!written) return;
  text_.assign(written);
  text_.push_back('\0');
  std::free(written);
}

std::optional<std::uint32_t> OwnKeymap::KeyFor(char32_t c) const {
  const auto key = keys_.find(c);
  if (key == keys_.end()) return std::nullopt;
  return key->second;
}
