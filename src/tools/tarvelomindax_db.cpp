// tarvelomindax-db: checks, dumps and rebuilds the files of a wood database,
// and imports or exports its source files. See db/dbtool.h for the commands.
#include <iostream>

#include "db/dbtool.h"
#include "engine/datafile.h"
#include "platform/halt.h"

int main(int argc, char** argv) {
  InitEngine();
  try {
    return Run_Db_Tool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const ProgramHalt& halt) {
    return halt.exitCode == 0 ? 1 : halt.exitCode;
  }
}
