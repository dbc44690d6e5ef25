#pragma once
// Code page 437, the character set of the screen and of every text in the
// data files. All 256 bytes have a glyph, the control range included, so a
// byte shown on screen can never act on the terminal.
#include <cstdint>
#include <string>
#include <string_view>

char32_t Cp437_To_Unicode(uint8_t ch);
// The cp437 byte 0x80..0xFF for a typed character beyond ASCII, or -1 when the
// code page has none. The graphic glyphs of 0x01..0x1F are not mapped back:
// those bytes are control keys when typed.
int Unicode_To_Cp437(char32_t cp);

void Append_Utf8(std::string& out, char32_t cp);
std::string Cp437_To_Utf8(std::string_view text);
