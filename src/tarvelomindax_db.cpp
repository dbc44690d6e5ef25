// tarvelomindax-db: the companion tool of the program; cli/dispatch.h lists
// its commands. serve lives in the web layer above them, so it is dispatched
// here, before the commands below it.
#include <iostream>

#include "cli/dispatch.h"
#include "engine/datafile.h"
#include "platform/halt.h"
#include "web/server.h"

int main(int argc, char** argv) {
  InitEngine();
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "serve") return ServeCommand(args, std::cout, std::cerr);
    return RunTool(args, std::cout, std::cerr);
  } catch (const ProgramHalt& halt) {
    return halt.ExitCode == 0 ? 1 : halt.ExitCode;
  }
}
