#pragma once
// The colour scheme between runs ("Kleuren.Def") and the two prepared
// schemes of the "Kleuren instellen" menu, plus the small settings-file
// routines that the printer choice uses too.
//
// Colour file: exactly 32 bytes, sixteen little-endian words; word i holds
// colour i of the scheme (ColourScheme order) in its low byte, the high
// byte is written 0 and ignored when read.
#include <array>
#include <cstdint>
#include <string>

constexpr int ColourFileSize = 32;
// The image of a colour file: files are read into it and written from it.
extern std::array<uint8_t, ColourFileSize> ColourBuffer;

void Load_Colours();
void Apply_Colours();
void Save_Colours();
// Commands 701 and 702: ask on row 20, on J read the prepared file, then queue Esc.
void SwitchToMono();
void SwitchToColour();

// Writes `size` bytes as one record, creating or replacing the file; errors are not reported.
void Write_Settings_File(const void* buffer, uint16_t size, const std::string& name);
// Reads one record of `size` bytes; false (buffer unchanged) when the file is
// missing, cannot be opened or is shorter than `size`.
bool Read_Settings_File(void* buffer, uint16_t size, const std::string& name);
