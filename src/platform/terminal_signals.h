#pragma once
// SIGWINCH (resize) and SIGTSTP (Ctrl-Z) for the terminal backend: the
// handlers only write to a pipe that wakes the input wait, and the backend
// acts on them there, outside the signal handler.

struct TerminalSignals {
  bool Resized = false;
  bool Suspend = false;
};

bool Install_Terminal_Signals();
void Remove_Terminal_Signals();
// Readable when a signal came.
int Terminal_Signal_Fd();
// What came since the last call.
TerminalSignals Take_Terminal_Signals();
// Stops the process as Ctrl-Z would have; returns when it is continued.
void Stop_Process();
