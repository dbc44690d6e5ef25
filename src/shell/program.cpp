#include "shell/program.h"

#include "platform/backend.h"
#include "platform/halt.h"
#include "shell/startup.h"

int ProgramMain(const std::vector<std::string>& args) {
  SetProgramArguments(args);
  try {
    InitModules();
    MainProcedure();
  } catch (const ProgramHalt& halt) {
    // The last screen (cleared by Shut_Down) goes out before the terminal is restored.
    if (Has_Backend()) Console().Present();
    return halt.ExitCode;
  }
}
