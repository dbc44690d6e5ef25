/*
 * Converts names between code page 437 bytes and UTF-8 text. CodePoint gives the code point of a
 * byte and serves both directions: Cp437ToUtf8 hands its result to PutUtf8, while Utf8ToCp437
 * decodes with NextCodePoint and searches for the byte that has the same code point. Converting
 * back stops at the first character that has no byte.
 */
#include "db/exchange_cp437.h"

#include <array>

namespace {

// Code points of the bytes 0x01..0x1F (the screen's glyphs for them) and of
// 0x80..0xFF; 0x7F is the house glyph. Everything else is ASCII.
constexpr std::array<char32_t, 31> Low = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8,
    0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA,
    0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191,
    0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr std::array<char32_t, 128> High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
constexpr char32_t House = 0x2302;

// High starts at byte 0x80, so 0x82 reads High[2], U+00E9. Byte 0 is in neither table and stays
// code point 0.
char32_t CodePoint(unsigned char b) {
  if (b >= 0x80) return High[b - 0x80];
  if (b >= 0x01 && b <= 0x1F) return Low[b - 1];
  if (b == 0x7F) return House;
  return b;
}

void PutUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; false on a malformed one.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = -1;
  if (b < 0x80)
    extra = 0;
  else if ((b & 0xE0) == 0xC0)
    extra = 1;
  else if ((b & 0xF0) == 0xE0)
    extra = 2;
  else if ((b & 0xF8) == 0xF0)
    extra = 3;
  // For a single byte the right side is size + 1, so an ASCII character at the very end passes; a
  // longer sequence must have its last byte inside the text.
  if (extra < 0 || i + extra >= s.size() + (extra == 0)) return false;
  // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes. An ASCII byte is taken whole, since 0x3F would cut off its bit 6.
  c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) return false;
    c = (c << 6) | (n & 0x3F);
  }
  i += extra + 1;
  return true;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) PutUtf8(CodePoint(static_cast<unsigned char>(ch)), out);
  return out;
}

Cp437Result Utf8ToCp437(std::string_view text) {
  Cp437Result r;
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    if (!NextCodePoint(text, i, c)) {
      r.Error = "the text is not valid UTF-8";
      return r;
    }
    if (c >= 0x20 && c < 0x7F) {
      r.Bytes += static_cast<char>(c);
      continue;
    }
    bool found = false;
    // Starting at 1 means that no text yields byte 0. The ASCII range was handled above, but 0x7F
    // is tried, for the house.
    for (int b = 1; b < 256 && !found; ++b) {
      if ((b >= 0x20 && b < 0x7F) || CodePoint(static_cast<unsigned char>(b)) != c) continue;
      r.Bytes += static_cast<char>(b);
      found = true;
    }
    if (!found) {
      std::string shown;
      PutUtf8(c, shown);
      // Low holds glyphs and no control codes, so a tab or line end is never found and ends up
      // here.
      r.Error = c < 0x20 ? "control character in the text"
                         : "character \"" + shown + "\" is not in code page 437";
      return r;
    }
  }
  r.Ok = true;
  return r;
}
