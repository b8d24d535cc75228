/*
 * Converts the program's one-byte Windows-1252 text to and from Unicode. ToUnicode and FromUnicode
 * map single characters through one table covering the 32 bytes from 0x80, and the UTF-8 routines
 * build on them one character at a time. ToUpper and StripSpaces work on the Windows-1252 bytes
 * directly, with no conversion.
 */
#include "generator/Cp1252.h"

#include <algorithm>
#include <array>

#include "base/Utf8.h"

namespace cp1252 {
namespace {

// 0x80..0x9F; everything else maps to the code point of the same value.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one, two or three bytes, and three are enough because ToUnicode never gives more than
// 0xFFFF. For example, 0xE9 is below 0x800, so it gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void AppendCodePointUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t ToUnicode(unsigned char byte) {
  // Only the 32 bytes from 0x80 go through the table, so a byte of 0x85 reads entry 5.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<unsigned char> FromUnicode(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<unsigned char>(codePoint);
  // A linear search of 32 entries, where the index gives back the byte: a match at index 3 gives
  // 0x83. A code point from 0x80 to 0x9F that is not in the table gives nothing.
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

void AppendUtf8(std::string& out, std::string_view text) {
  // French text is mostly ASCII: each run of it is copied in one go.
  for (auto at = text.begin(); at != text.end();) {
    // Finds the next byte of 0x80 or more. Everything before it is copied unchanged, since the two
    // encodings agree below 0x80.
    const auto accented = std::find_if(at, text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    out.append(at, accented);
    if (accented == text.end()) break;
    AppendCodePointUtf8(out, ToUnicode(static_cast<unsigned char>(*accented)));
    at = accented + 1;
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  // Reserves the bytes plus one in eight for longer characters: 80 bytes reserve 90. More accented
  // text only makes the string grow.
  out.reserve(text.size() + text.size() / 8);
  AppendUtf8(out, text);
  return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Character character = DecodeUtf8(utf8, i);
    // A zero length from DecodeUtf8 counts as invalid input. The first invalid or unencodable
    // character discards everything converted so far.
    const auto byte = character.length ? FromUnicode(character.code) : std::nullopt;
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
    i += character.length;
  }
  return out;
}

char ToUpper(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // à..þ, except the division sign ÷.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  // The few lower-case letters outside the à..þ range are mapped one by one here, and every other
  // byte comes back unchanged.
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);  // š
    case 0x9C:
      return static_cast<char>(0x8C);  // œ
    case 0x9E:
      return static_cast<char>(0x8E);  // ž
    case 0xFF:
      return static_cast<char>(0x9F);  // ÿ
    default:
      return c;
  }
}

std::string_view StripSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // All spaces or empty input gives an empty view. For "  ab ", first is 2 and last is 3, so
  // substr(2, 2) keeps "ab"; the result points into the caller's text.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace cp1252
