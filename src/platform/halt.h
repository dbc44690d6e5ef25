#pragma once
// Every end of the program (normal, fatal, menu error, field-module error)
// goes through Halt, which unwinds to main; main restores the terminal and
// returns the code. Tests run the whole program in-process the same way.
#include <csignal>
#include <functional>

struct ProgramHalt {
  int ExitCode;
};

[[noreturn]] void Halt(int exit_code = 0);
// True from Halt until Reset_Halt: windows closed while the stack unwinds
// leave the screen as the program's end left it.
bool Halting();
// The start-up state: not halting, no stop requested, no Stop_Procedure.
void Reset_Halt();

// Set by SIGTERM, SIGHUP, SIGINT and SIGQUIT; the key wait then runs Stop_Procedure,
// which ends the program the way "Stoppen" does.
extern volatile std::sig_atomic_t Stop_Requested;
extern std::function<void()> Stop_Procedure;
void Install_Stop_Signals();
// Called by the key waits: once a stop is requested, runs Stop_Procedure and
// halts. With no procedure left (the program is already ending) it returns
// true, and the wait answers as if Esc was pressed, so no wait can hang.
bool Check_Stop_Request();
