/*
 * Checks the Windows-1252 helpers against UTF-8 and QString. All 256 bytes must survive a round
 * trip through each form, and the characters French text needs must map to their bytes. Input that
 * is not valid UTF-8, or that holds a character outside the code page, must be refused. The tests
 * also check how the single-byte upper-casing and space-stripping helpers behave. Byte builds the
 * one-byte strings that every case compares against.
 */
#include "generator/Cp1252.h"

#include <gtest/gtest.h>

#include <QString>

#include "generator/Cp1252QString.h"

namespace {

// Casts through char so that values from 128 to 255 become the one byte with that value, whatever
// the signedness of char.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndQString) {
  // Each value from 0 to 255 must come back unchanged in both directions, so no byte is lost or
  // merged by either conversion.
  for (int b = 0; b < 256; ++b) {
    const std::string text = Byte(b);
    EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(text)), text) << "byte " << b;
    EXPECT_EQ(cp1252::FromQString(cp1252::ToQString(text)), text) << "byte " << b;
  }
}

TEST(Cp1252, MapsTheCharactersOfFrenchText) {
  struct Case {
    int byte;
    const char* utf8;
  };
  // The last case is a byte with no printable character: it still maps to a two-byte UTF-8
  // sequence and back, instead of being refused.
  const Case cases[] = {{0xE9, "é"}, {0xE0, "à"}, {0xF4, "ô"}, {0x9C, "œ"},       {0x8C, "Œ"},
                        {0x80, "€"}, {0x92, "’"}, {0xAB, "«"}, {0x81, "\xC2\x81"}};
  for (const auto& c : cases) {
    EXPECT_EQ(cp1252::ToUtf8(Byte(c.byte)), c.utf8) << c.byte;
    EXPECT_EQ(cp1252::FromUtf8(c.utf8), Byte(c.byte)) << c.byte;
  }
}

// FromUtf8 returns something that tests as false on refusal, rather than a partial string.
// CanEncode rejects a whole QString as soon as any one character is outside the code page.
TEST(Cp1252, RefusesWhatItCannotStoreOrRead) {
  // Characters it has not, and bytes that are no UTF-8: cut short, overlong,
  // a surrogate, past U+10FFFF, a lone continuation byte.
  for (const char* utf8 : {"→", "😀", "ł", "\xC3", "\xE2\x82", "\xC3\xA9\xC3", "\xC0\xAF", "\xE0\x83\xA9",
                           "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\x80"})
    EXPECT_FALSE(cp1252::FromUtf8(utf8)) << utf8;
  EXPECT_FALSE(cp1252::CanEncode(QString::fromUtf8("crise → relance")));
  EXPECT_TRUE(cp1252::CanEncode(QString::fromUtf8("cœur « à l’œuvre » 5 €")));
}

TEST(Cp1252, UpperCasesOneCharacter) {
  struct Case {
    int lower;
    int upper;
  };
  // Bytes with no capital in the code page, and bytes already in capitals, come back unchanged.
  // The capital of 0xFF lies at 0x9F, so no fixed offset from the lower case works.
  const Case cases[] = {{'n', 'N'},
                        {0xE9, 0xC9} /* é */,
                        {0xE0, 0xC0} /* à */,
                        {0x9C, 0x8C} /* œ */,
                        {0x9A, 0x8A} /* š */,
                        {0xFF, 0x9F} /* ÿ */,
                        {0xFE, 0xDE} /* þ */,
                        {'N', 'N'},
                        {',', ','},
                        {0xF7, 0xF7} /* ÷ */,
                        {0xDF, 0xDF} /* ß */,
                        {0xB5, 0xB5} /* µ */,
                        {'#', '#'}};
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<unsigned char>(cp1252::ToUpper(static_cast<char>(c.lower))), c.upper) << c.lower;
}

TEST(Cp1252, StripsSpacesOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"  avec  ", "avec"},      {"", ""}, {"   ", ""}, {"\tavec\t", "\tavec\t"}, {" a b ", "a b"},
                        {"\xA0x\xA0", "\xA0x\xA0"} /* no-break space stays */};
  // Only the ASCII space is stripped: tabs and the 0xA0 byte survive at either end, and a string
  // of spaces only becomes empty.
  for (const auto& c : cases) EXPECT_EQ(cp1252::StripSpaces(c.in), c.out) << '"' << c.in << '"';
}

}  // namespace
