#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct DecodeCase {
  std::string_view bytes;
  std::size_t at;
  char32_t code;       // when valid
  std::size_t length;  // 0: no character there
};

// Every kind of byte sequence RFC 3629 refuses, beside the limits it allows.
constexpr DecodeCase kCases[] = {
    {"A", 0, U'A', 1},
    {"\xC3\xA9", 0, U'\u00E9', 2},
    {"\xE2\x82\xAC", 0, U'\u20AC', 3},
    {"\xF0\x9F\x98\x80", 0, U'\U0001F600', 4},
    {"a\xC3\xA9", 1, U'\u00E9', 2},             // from the middle of a text
    {"\xC2\x80", 0, U'\u0080', 2},              // the first of each length
    {"\xE0\xA0\x80", 0, U'\u0800', 3},          //
    {"\xF0\x90\x80\x80", 0, U'\U00010000', 4},  //
    {"\xED\x9F\xBF", 0, U'\uD7FF', 3},          // just before the surrogates
    {"\xEE\x80\x80", 0, U'\uE000', 3},          // just after them
    {"\xF4\x8F\xBF\xBF", 0, U'\U0010FFFF', 4},  // the last code point
    // Overlong forms.
    {"\xC0\xAF", 0, 0, 0},
    {"\xC1\xBF", 0, 0, 0},
    {"\xE0\x80\xAF", 0, 0, 0},
    {"\xE0\x9F\xBF", 0, 0, 0},
    {"\xF0\x80\x80\xAF", 0, 0, 0},
    {"\xF0\x8F\xBF\xBF", 0, 0, 0},
    // Surrogates.
    {"\xED\xA0\x80", 0, 0, 0},
    {"\xED\xBF\xBF", 0, 0, 0},
    // Past U+10FFFF.
    {"\xF4\x90\x80\x80", 0, 0, 0},
    {"\xF5\x80\x80\x80", 0, 0, 0},
    {"\xF8\x88\x80\x80\x80", 0, 0, 0},
    {"\xFF", 0, 0, 0},
    // Cut short, at the end or by a byte that does not continue.
    {"\xC3", 0, 0, 0},
    {"\xE2\x82", 0, 0, 0},
    {"\xF0\x9F\x98", 0, 0, 0},
    {"\xC3\xA9\xC3", 2, 0, 0},
    {"\xE2\x82x", 0, 0, 0},
    {"\xC3\xC3\xA9", 0, 0, 0},
    // A continuation byte without its lead.
    {"\x80", 0, 0, 0},
    {"\xBF", 0, 0, 0},
};

TEST(Utf8, DecodesCharactersAndRefusesWhatIsNoUtf8) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)) + " at " + std::to_string(c.at));
    const Utf8Character character = DecodeUtf8(c.bytes, c.at);
    EXPECT_EQ(character.length, c.length);
    if (c.length > 0) {
      EXPECT_EQ(static_cast<std::uint32_t>(character.code), static_cast<std::uint32_t>(c.code));
    }
    // A text that is that one character, or those bytes alone, is valid
    // exactly when the character is.
    if (c.at == 0) {
      EXPECT_EQ(IsValidUtf8(c.bytes), c.length == c.bytes.size());
    }
  }
}

TEST(Utf8, ATextIsValidOnlyWhenEachOfItsCharactersIs) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 !"));
  EXPECT_FALSE(IsValidUtf8("Caf\xC3\xA9 \xED\xA0\x80 !"));
  EXPECT_FALSE(IsValidUtf8("Caf\xC3\xA9 \xC3"));
  EXPECT_FALSE(IsValidUtf8("Caf\xE9"));
}

}  // namespace
