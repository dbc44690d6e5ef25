/*
 * Turns UTF-8 text into code page 437 bytes, one code point at a time. Utf8ToCp437 lets
 * next_code_point decode and advance, copies printable ASCII as it is and searches the code table
 * for the rest, stopping with a message at the first fault. Bytes may then hold the part already
 * converted, so Ok must be looked at first.
 */
#include "exchange/cp437.h"

#include <array>

#include "platform/cp437.h"

namespace {

char32_t code_point(unsigned char b) { return Cp437_To_Unicode(b); }
void put_utf8(char32_t c, std::string& out) { Append_Utf8(out, c); }

// Decodes one UTF-8 sequence at s[i]; false on a malformed one.
bool next_code_point(std::string_view s, size_t& i, char32_t& c) {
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
  // A sequence needing 2 more bytes at i = 5 of a 7-byte text gives 7 >= 7 and is refused.
  if (extra < 0 || i + extra >= s.size() + (extra == 0)) return false;
  // Keeps the payload bits of the lead byte: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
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

Cp437Result Utf8ToCp437(std::string_view text) {
  Cp437Result r;
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    if (!next_code_point(text, i, c)) {
      r.Error = "de tekst is geen geldige UTF-8";
      return r;
    }
    if (c >= 0x20 && c < 0x7F) {
      r.Bytes += static_cast<char>(c);
      continue;
    }
    bool found = false;
    for (int b = 1; b < 256 && !found; ++b) {
      if ((b >= 0x20 && b < 0x7F) || code_point(static_cast<unsigned char>(b)) != c) continue;
      r.Bytes += static_cast<char>(b);
      found = true;
    }
    if (!found) {
      std::string shown;
      put_utf8(c, shown);
      r.Error = c < 0x20 ? "stuurteken in de tekst"
                         : "teken \"" + shown + "\" staat niet in codetabel 437";
      return r;
    }
  }
  r.Ok = true;
  return r;
}
