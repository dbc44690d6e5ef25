#include "platform/colours_term.h"

namespace {
constexpr short kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

TermStyle eight_colours(int fg, int bg) {
  // Bright foregrounds become bold, which most 8-colour terminals (the Linux
  // console among them) show in the bright colour; bright backgrounds lose
  // their intensity.
  TermStyle s{Pc_To_Ansi_Colour(fg & 7), Pc_To_Ansi_Colour(bg & 7), fg >= 8, false};
  // Text that stood out from its background must not vanish into it: dark
  // grey on black, or black on dark grey, both lose the difference.
  if (s.Fg == s.Bg && fg != bg) {
    s.Fg = s.Bg == 0 ? 7 : 0;
    s.Bold = false;
  }
  return s;
}

TermStyle mono(int fg, int bg) {
  // Light backgrounds (grey, white and the bright colours) read as inverse video.
  bool light_bg = (bg & 7) == 7 || bg >= 9;
  TermStyle s{-1, -1, false, light_bg};
  s.Bold = light_bg ? false : fg >= 8;
  return s;
}
}  // namespace

short Pc_To_Ansi_Colour(int pc_colour) {
  return static_cast<short>(kPcToAnsi[pc_colour & 7] + (pc_colour & 8));
}

TermStyle Map_Attribute(uint8_t attr, ColourDepth depth) {
  int fg = attr & 0x0F, bg = attr >> 4;
  switch (depth) {
    case ColourDepth::Sixteen:
      return TermStyle{Pc_To_Ansi_Colour(fg), Pc_To_Ansi_Colour(bg), false, false};
    case ColourDepth::Eight:
      return eight_colours(fg, bg);
    case ColourDepth::Mono:
      break;
  }
  return mono(fg, bg);
}
