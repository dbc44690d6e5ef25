/*
 * Records an error in globals, runs the installed exit procedure and ends in Halt, which throws,
 * so no error function returns to its caller.
 */
#include "platform/fatal_error.h"

#include "platform/backend.h"
#include "platform/halt.h"

uint16_t Error_Location = 0;
std::function<void()> Error_Exit;
uint16_t EngineError = 0;
std::string ErrorFileName;
int32_t ErrorRecord = 0;
bool ErrorRaised = false;
uint16_t MenuError = 0;

void Engine_Error(const std::string& file_name, int32_t record) {
  // A second engine error, raised while the exit procedure runs, halts here instead of starting
  // the shutdown again.
  if (ErrorRaised) Halt(0);
  if (Has_Backend()) Console().Tone(220, 200);
  if (Error_Exit) {
    ErrorFileName = file_name.substr(0, 66);
    ErrorRecord = record;
    ErrorRaised = true;
    Error_Location = 1;
    // Calling a copy lets the procedure clear or replace Error_Exit while it runs.
    auto exit_proc = Error_Exit;
    exit_proc();
  }
  Halt(0);
}

void Run_Time_Error(uint16_t code) {
  EngineError = code;
  Engine_Error("", 0);
}

void Menu_Error(uint16_t number) {
  MenuError = number;
  Error_Location = 2;
  if (Error_Exit) {
    auto exit_proc = Error_Exit;
    exit_proc();
  }
  Halt(0);
}

void Reset_Errors() {
  Error_Location = 0;
  Error_Exit = nullptr;
  EngineError = 0;
  ErrorFileName.clear();
  ErrorRecord = 0;
  ErrorRaised = false;
  MenuError = 0;
}
