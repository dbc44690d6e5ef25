#pragma once
// The error report box, shown by the shutdown procedure after a fatal error
// of the file engine or the menus. The error record it reports and the path
// that raises it: platform/fatal_error.h.
#include <string>

#include "platform/fatal_error.h"

// The three composed lines of the box (for the box and its tests).
struct ErrorLines {
  std::string Line1, Line2, Line3;
};
ErrorLines Compose_Error_Lines();

// First step of Shut_Down: shows the box and waits for a key when an error is pending.
void Show_Error_Box();
