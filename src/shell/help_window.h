#pragma once
// F1: the help text of the screen in use (Help_Context) in a window over it,
// closed by any key. The key that closes it does not reach the screen below.
void HelpWindow();
