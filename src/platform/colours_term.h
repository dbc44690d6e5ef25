#pragma once
// How a PC text attribute (background * 16 + foreground, colours 0..15 in
// the PC's order) looks on a terminal that has 16, 8 or no colours.
#include <cstdint>

enum class ColourDepth { Mono, Eight, Sixteen };

// Colours are ANSI/curses numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; +8 bright). With ColourDepth::Mono fg and bg are -1.
struct TermStyle {
  short Fg = 7;
  short Bg = 0;
  bool Bold = false;
  bool Reverse = false;
  bool operator==(const TermStyle&) const = default;
};

// The ANSI number of PC colour 0..15 (the PC has blue where ANSI has red).
short Pc_To_Ansi_Colour(int pc_colour);
TermStyle Map_Attribute(uint8_t attr, ColourDepth depth);
