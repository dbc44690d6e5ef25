#pragma once
// Whether TERM names a terminal the backend can drive: known to terminfo and
// able to place the cursor. Says why on standard error when not.
bool Terminal_Described();
