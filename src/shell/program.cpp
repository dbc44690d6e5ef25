#include "shell/program.h"

#include "platform/backend.h"
#include "platform/halt.h"
#include "shell/startup.h"

int Program_Main(const std::vector<std::string>& args) {
  Set_Program_Arguments(args);
  try {
    Init_Modules();
    Main_Procedure();
  } catch (const ProgramHalt& halt) {
    // The last screen (cleared by Shut_Down) goes out before the terminal is restored.
    if (Has_Backend()) Console().Present();
    return halt.exitCode;
  }
}
