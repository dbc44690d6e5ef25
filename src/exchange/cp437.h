#pragma once
// The source files are UTF-8, the database holds code page 437 bytes. Every
// byte but 0 has its own character (the screen glyphs for 0x01..0x1F and
// 0x7F), so a text survives the way out (Cp437_To_Utf8 of platform/cp437.h)
// and back unchanged.
#include <string>
#include <string_view>

#include "platform/cp437.h"  // Cp437_To_Utf8

struct Cp437Result {
  bool Ok = false;
  std::string Bytes;
  std::string Error;  // why not, when !Ok
};
// Refuses malformed UTF-8, control characters and characters the code page lacks.
Cp437Result Utf8ToCp437(std::string_view text);
