// tarvelomindax-db: the companion tool of the program; cli/dispatch.h lists
// its commands.
#include <iostream>

#include "cli/dispatch.h"
#include "engine/datafile.h"
#include "platform/halt.h"

int main(int argc, char** argv) {
  InitEngine();
  try {
    return Run_Tool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const ProgramHalt& halt) {
    return halt.exitCode == 0 ? 1 : halt.exitCode;
  }
}
