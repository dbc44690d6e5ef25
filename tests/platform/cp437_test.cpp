/*
 * Checks the conversions between code page 437 and Unicode in both directions, and of whole
 * strings to UTF-8. A sweep over all 256 bytes tests general properties, while the other tests pin
 * single values that a swapped pair in the table would get past the sweep.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace {
TEST(Cp437, EveryByteIsOnePrintableGlyphAndNeverAControl) {
  // wcwidth depends on the locale: in the plain "C" locale it may give -1 for the glyphs outside
  // ASCII.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    char32_t cp = Cp437_To_Unicode(static_cast<uint8_t>(b));
    EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) << "byte " << b << " maps to a control character";
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp)), 1) << "byte " << b << " is not one column wide";
    // Byte 0 is shown as a space too, so these two bytes share a glyph by design.
    if (b != 0 && b != 0x20) {
      EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " shares its glyph";
    }
  }
}

TEST(Cp437, KnownGlyphs) {
  struct {
    uint8_t byte;
    char32_t glyph;
  } cases[] = {{0x00, U' '}, {0x01, U'☺'}, {0x10, U'►'}, {0x11, U'◄'}, {0x18, U'↑'}, {0x19, U'↓'},
               {0x7F, U'⌂'}, {'A', U'A'}, {0x82, U'é'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'},
               {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xFF, U'\u00A0'}};
  for (const auto& c : cases) EXPECT_EQ(Cp437_To_Unicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, TypedCharactersMapBackToTheUpperHalf) {
  for (int b = 0x80; b < 256; ++b) EXPECT_EQ(Unicode_To_Cp437(Cp437_To_Unicode(static_cast<uint8_t>(b))), b);
  EXPECT_EQ(Unicode_To_Cp437(U'☺'), -1);  // typed graphic glyphs are not control keys
  EXPECT_EQ(Unicode_To_Cp437(U'€'), -1);
  // ASCII gets -1 as well: the way back covers only the bytes from 0x80.
  EXPECT_EQ(Unicode_To_Cp437(U'a'), -1);
}

TEST(Cp437, Utf8Text) {
  EXPECT_EQ(Cp437_To_Utf8("A\x82\xC4\x01"), "A\xC3\xA9\xE2\x94\x80\xE2\x98\xBA");
  // The length is given explicitly, as a view made from the bare literal would end at the zero
  // byte and be empty.
  EXPECT_EQ(Cp437_To_Utf8(std::string_view("\0", 1)), " ");
}
}  // namespace
