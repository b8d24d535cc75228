#pragma once
// The program's text is Windows-1252: one byte per character, exactly as the
// expressions file stores it. These helpers are the only way text crosses
// into UTF-8 or (Cp1252QString.h) QString, at the edges of the program.

#include <optional>
#include <string>
#include <string_view>

namespace cp1252 {

// Every byte maps to one code point. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so that any file survives a round trip byte for byte.
char32_t ToUnicode(unsigned char byte);

// The byte for a code point, or nothing when Windows-1252 has no such char.
std::optional<unsigned char> FromUnicode(char32_t codePoint);

std::string ToUtf8(std::string_view text);
// Appends instead of returning, for callers that build large outputs.
void AppendUtf8(std::string& out, std::string_view text);

// Nothing when the input is not valid UTF-8 or holds a character that
// Windows-1252 cannot store.
std::optional<std::string> FromUtf8(std::string_view utf8);

// The upper-case form of one character ("é" gives "É", "œ" gives "Œ");
// characters without one in Windows-1252 ("ß", "µ") stay as they are.
char ToUpper(char c);

// Strips leading and trailing spaces: code 32 only, tabs stay.
std::string_view StripSpaces(std::string_view text);

}  // namespace cp1252
