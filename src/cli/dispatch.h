#pragma once
// The command line of tarvelomindax-db without the program name, callable
// in-process: check, dump, rebuild, import, export, prn, pdf and the handbook
// commands (query, like, compare, sheet). Every command returns its exit
// code; usage errors give 2.
#include <iosfwd>
#include <string>
#include <vector>

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
