#pragma once
// What the printer devices share: writing without blocking, and the words
// for a printer's fault.
#include <string>

#include "print/device.h"

// Steps of every wait for a printer or a print command.
inline constexpr int PrintWaitStepMs = 100;

// The errno of a failed open or write in words for the fault window.
std::string ErrnoCause(int err);
// Writes pending to the non-blocking fd until it is gone, taking away what
// went. A printer without room is polled a tenth of a second at a time, wait
// asked in between; Held when it answers false. A reader that has gone away
// is a fault (EPIPE), never the end of the program. err := the errno of a fault.
Sent SendBytes(int fd, std::string& pending, const PrintWait& wait, int& err);
