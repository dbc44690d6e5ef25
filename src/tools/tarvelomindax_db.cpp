// tarvelomindax-db: checks, dumps and rebuilds the files of a wood database,
// and imports or exports its source files. See db/dbtool.h for the commands;
// the printing commands (sheet, pdf) are dispatched here, above the database layer.
#include <iostream>

#include "db/dbtool.h"
#include "engine/datafile.h"
#include "platform/dblock.h"
#include "platform/halt.h"
#include "print/sheet_command.h"
#include "select/cli_commands.h"
#include "tools/pdf_render.h"

namespace {
int Run(const std::vector<std::string>& args) {
  // The sheet reads the tables through the engine, which must not meet a
  // program that has them open.
  if (args.size() == 4 && args[0] == "sheet" && args[3].rfind("--", 0) != 0)
    return With_Database_Lock(args[1], std::cerr, [&] { return Print_Sheet_Command(args[1], args[2], args[3], std::cerr); });
  if ((args.size() == 3 || args.size() == 4) && args[0] == "pdf")
    return Render_Pdf_Command(args[1], args[2], args.size() == 4 ? args[3] : "", std::cerr);
  if (!args.empty() && Is_Handbook_Command(args[0])) return Run_Handbook_Command(args, std::cout, std::cerr);
  return Run_Db_Tool(args, std::cout, std::cerr);
}
}  // namespace

int main(int argc, char** argv) {
  InitEngine();
  // The handbook's sheet as a PDF: its stream is printed with the built-in codes.
  Render_Sheet_Pdf = [](const std::string& stream, const std::string& pdf, std::ostream& err) {
    return Render_Pdf_Command(stream, pdf, "", err);
  };
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ProgramHalt& halt) {
    return halt.exitCode == 0 ? 1 : halt.exitCode;
  }
}
