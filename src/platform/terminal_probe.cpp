#include "platform/terminal_probe.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Asked before newterm, which would not say why and keeps memory when it fails.
bool Terminal_Described() {
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "tarvelomindax: unknown terminal type \"%s\"\n", term ? term : "");
    return false;
  }
  const char* cup = tigetstr(const_cast<char*>("cup"));
  bool usable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!usable) std::fputs("tarvelomindax: this terminal cannot place the cursor\n", stderr);
  return usable;
}
