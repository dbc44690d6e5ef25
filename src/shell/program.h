#pragma once
// The whole program on the backend already set (Set_Backend): module start,
// the main procedure, and every end. Returns the exit code (0 for the
// program's own ends, 1 when another program has the database); main
// restores the terminal afterwards.
#include <string>
#include <vector>

int ProgramMain(const std::vector<std::string>& args);
