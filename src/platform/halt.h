#pragma once
// Every end of the program (normal, fatal, menu error, field-module error)
// goes through Halt, which unwinds to main; main restores the terminal and
// returns the code. Tests run the whole program in-process the same way.
#include <csignal>
#include <functional>

struct ProgramHalt {
  int exitCode;
};

[[noreturn]] void Halt(int exitCode = 0);

// Set by SIGTERM, SIGHUP and SIGINT; the key wait then runs Stop_Procedure,
// which ends the program the way "Stoppen" does.
extern volatile std::sig_atomic_t Stop_Requested;
extern std::function<void()> Stop_Procedure;
void Install_Stop_Signals();
// Called by the key wait: runs Stop_Procedure (or halts) once a stop is requested.
void Check_Stop_Request();
