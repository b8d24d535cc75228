#pragma once
// UTF-8 read one character at a time, strictly, as RFC 3629 has it: an
// overlong form, a surrogate (U+D800 to U+DFFF), a code point past U+10FFFF,
// a stray continuation byte or a character cut short is no character. Each
// caller chooses what becomes of such bytes (a failed read, U+FFFD, "?").

#include <cstddef>
#include <string_view>

struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // in bytes; 0 when the bytes there are no character
};

// The character that starts at byte `at` of `bytes` (at < bytes.size()).
Utf8Character DecodeUtf8(std::string_view bytes, std::size_t at);

bool IsValidUtf8(std::string_view bytes);
