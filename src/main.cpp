// The program on a real terminal. Every end of the program comes back here
// through Run_On_Backend, so the terminal is restored whichever way it ended.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/halt.h"
#include "platform/run_on_backend.h"
#include "platform/terminal_backend.h"
#include "shell/handbook_place.h"
#include "shell/program.h"

namespace {
// The program works in its handbook's directory; found (or made) before the
// terminal is taken, so what it says stays readable after the end.
bool enter_handbook() {
  const std::string dir = HandbookDirectory(ReadHandbookEnvironment(), std::cerr);
  if (dir.empty()) return false;
  if (chdir(dir.c_str()) == 0) return true;
  std::cerr << "tarvelomindax: " << dir << ": " << std::strerror(errno) << '\n';
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!enter_handbook()) return 1;
  Install_Stop_Signals();
  std::unique_ptr<Backend> terminal = Make_Terminal_Backend();
  if (!terminal) {
    std::fputs("tarvelomindax: cannot use this terminal\n", stderr);
    return 1;
  }
  return Run_On_Backend(std::move(terminal), [&args] { return ProgramMain(args); }, std::cerr);
}
