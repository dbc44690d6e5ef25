#pragma once
// What a dot-matrix printer makes of a byte stream: the characters on each
// page with their place and print style. The stream is read with a set of
// control codes (those of the printer it was written for); carriage returns,
// line feeds, spaces and form feeds move the head as on paper.
#include <cstdint>
#include <string>
#include <vector>

#include "print/codes.h"

struct PrintStyle {
  bool Bold = false, Underline = false, Large = false, Condensed = false, Elite = false, Italic = false;
  bool Superscript = false, Subscript = false;
};

struct PrintedChar {
  double X = 0;      // inches from the left margin
  double Width = 0;  // inches: the character pitch in force
  int Line = 0;      // 0 at the top of the page
  uint8_t Ch = 0;    // code page 437; a space only when it is underlined
  PrintStyle Style;
};

struct PrintedPage {
  std::vector<PrintedChar> Chars;
};

// Character pitch in inches: 10 characters an inch, 12 in elite, 17.16 in
// condensed (20 with elite), twice as wide when large.
double CharacterPitch(const PrintStyle& style);

// The pages of the stream. A line past the page length goes on to the next
// page as continuous paper does; a form feed at the end does not leave an
// empty page behind.
std::vector<PrintedPage> InterpretStream(const std::string& bytes, const PrinterCodeSet& codes);
