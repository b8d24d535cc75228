#pragma once
// A keyboard mapping of our own, for a keyboard the compositor lets us add
// (the virtual keyboard): one key for each character the program's text can
// hold and one for Return, each typing its character alone, on the first
// level. No modifier is ever pressed and the user's layout plays no part:
// the window reads our keys with our mapping.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class OwnKeymap {
 public:
  // Every printable character of Windows-1252, and Return.
  OwnKeymap();

  // The mapping as XKB text (xkbcommon's own writing of it, nothing left to
  // include), ending in a NUL as the protocol wants it; empty when xkbcommon
  // could not build it.
  const std::string& text() const { return text_; }
  // The key (a Linux input code: the XKB keycode less 8) that types `c`.
  std::optional<std::uint32_t> KeyFor(char32_t c) const;
  std::uint32_t ReturnKey() const { return returnKey_; }

 private:
  std::string text_;
  std::map<char32_t, std::uint32_t> keys_;
  std::uint32_t returnKey_ = 0;
};
