/*
 * Tests that narrow literals are built as CP932 bytes and that text converts between CP932 and
 * UTF-8 or UTF-32 both ways. They also check that bad input makes the converters return false, and
 * that the lead-byte and trail-byte checks agree with a table of boundary bytes.
 */
#include "platform/core/cp932.h"

#include <gtest/gtest.h>

namespace {

// Builds a string from raw byte values, so the expected CP932 sequences do not depend on how the
// source file is encoded.
std::string Bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

TEST(Cp932, LiteralsAreMicrosoftCodePage) {
  EXPECT_EQ(std::string("－"), Bytes({0x81, 0x7C}));
  EXPECT_EQ(std::string("～"), Bytes({0x81, 0x60}));
  EXPECT_EQ(cp932::Lit(u8"－"), Bytes({0x81, 0x7C}));
  EXPECT_EQ(cp932::Lit(u8"～"), Bytes({0x81, 0x60}));
}

TEST(Cp932, RoundTripsThroughUtf8AndUtf32) {
  std::string sjis = "エラー表ソabc";
  std::string utf8;
  ASSERT_TRUE(cp932::ToUtf8(sjis, utf8));
  EXPECT_EQ(utf8, std::string(reinterpret_cast<const char*>(u8"エラー表ソabc")));
  EXPECT_EQ(cp932::FromUtf8(utf8), sjis);
  std::u32string u32;
  ASSERT_TRUE(cp932::ToUtf32(sjis, u32));
  EXPECT_EQ(u32, U"エラー表ソabc");
  std::string back;
  ASSERT_TRUE(cp932::FromUtf32(u32, back));
  EXPECT_EQ(back, sjis);
}

TEST(Cp932, BadBytesAndUnmappableCharacters) {
  std::string utf8;
  // A lead byte followed by a byte that is no valid trail fails the conversion, but the bytes
  // around it still reach the output.
  EXPECT_FALSE(cp932::ToUtf8(Bytes({'a', 0x81, 0x20, 'b'}), utf8));
  EXPECT_EQ(utf8.front(), 'a');
  EXPECT_EQ(utf8.back(), 'b');
  std::string out;
  EXPECT_FALSE(cp932::FromUtf8("\xF0\x9F\x98\x80", out));
}

TEST(Cp932, LeadAndTrailBytes) {
  struct Case {
    unsigned c;
    int lead, trail;
  } cases[] = {{0x40, 0, 1}, {0x5C, 0, 1}, {0x7F, 0, 0}, {0x80, 0, 1}, {0x81, 1, 1},
               {0x9F, 1, 1}, {0xA0, 0, 1}, {0xDF, 0, 1}, {0xE0, 1, 1}, {0xFC, 1, 1}, {0xFD, 0, 0}};
  for (const Case& k : cases) {
    // The double negation compares truth values only, because the checks may return any nonzero
    // value for true.
    EXPECT_EQ(!!_ismbblead(k.c), !!k.lead) << std::hex << k.c;
    EXPECT_EQ(!!_ismbbtrail(k.c), !!k.trail) << std::hex << k.c;
  }
}

}  // namespace
