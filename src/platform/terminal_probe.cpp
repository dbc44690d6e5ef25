#include "platform/terminal_probe.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

namespace {
// tputs hands its bytes to a function without context; the update being built is it.
std::string* tputs_sink = nullptr;
int append_to_sink(int c) {
  tputs_sink->push_back(static_cast<char>(c));
  return c;
}

std::string capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  std::string out;
  tputs_sink = &out;
  tputs(s, 1, append_to_sink);
  tputs_sink = nullptr;
  return out;
}

// A parametrised capability with its padding applied; empty when the terminal lacks it.
std::string parametrised(const char* name, int a, int b = 0) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  std::string out;
  tputs_sink = &out;
  tputs(tiparm(s, a, b), 1, append_to_sink);
  tputs_sink = nullptr;
  return out;
}

bool has_capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

ColourDepth colour_depth() {
  int colours = tigetnum(const_cast<char*>("colors"));
  if (!has_capability("setaf") || !has_capability("setab")) return ColourDepth::Mono;
  return colours >= 16 ? ColourDepth::Sixteen : colours >= 8 ? ColourDepth::Eight : ColourDepth::Mono;
}

// The codes of the terminal described by terminfo; set up once newterm has chosen it.
}  // namespace

TerminalCodes Terminfo_Codes() {
  TerminalCodes c;
  c.MoveTo = [](int row, int column) { return parametrised("cup", row, column); };
  if (has_capability("ech")) c.EraseChars = [](int count) { return parametrised("ech", count); };
  c.Foreground = [](short colour) { return parametrised("setaf", colour); };
  c.Background = [](short colour) { return parametrised("setab", colour); };
  c.Normal = capability("sgr0");
  c.Bold = capability("bold");
  c.Reverse = capability("rev");
  c.CursorHidden = capability("civis");
  c.CursorNormal = capability("cnorm");
  c.CursorBlock = has_capability("cvvis") ? capability("cvvis") : c.CursorNormal;
  c.ErasesInBackground = tigetflag(const_cast<char*>("bce")) > 0;
  c.LastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  c.Depth = colour_depth();
  return c;
}
