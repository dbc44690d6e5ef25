#pragma once
// What terminfo says of the terminal in TERM: whether the backend can drive
// it (known to terminfo and able to place the cursor; says why on standard
// error when not), and the control strings the screen updates are made of.
#include "platform/terminal_render.h"

bool Terminal_Described();

// The control strings of the terminal that newterm set up.
TerminalCodes Terminfo_Codes();
