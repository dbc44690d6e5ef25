// The program on a real terminal. Every end of the program comes back here
// through Run_On_Backend, so the terminal is restored whichever way it ended.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/halt.h"
#include "platform/run_on_backend.h"
#include "platform/terminal_backend.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Install_Stop_Signals();
  std::unique_ptr<Backend> terminal = Make_Terminal_Backend();
  if (!terminal) {
    std::fputs("tarvelomindax: cannot use this terminal\n", stderr);
    return 1;
  }
  return Run_On_Backend(std::move(terminal), [&args] { return Program_Main(args); }, std::cerr);
}
