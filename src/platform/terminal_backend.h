#pragma once
// The program on a real terminal, through ncursesw: video memory shown with
// the code page 437 glyphs in 16 colours (fewer where the terminal has fewer),
// keys and xterm mouse reports read from the terminal's bytes. Destroying the
// backend restores the terminal, also when the terminal is already gone.
#include <memory>

#include "platform/backend.h"

// Null when standard input and output are not a usable terminal.
std::unique_ptr<Backend> Make_Terminal_Backend();
