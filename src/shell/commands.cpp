/*
 * Maps command codes to procedures; registering a code again replaces its procedure.
 */
#include "shell/commands.h"

#include <map>

#include "shell/startup.h"

namespace {
std::map<uint16_t, std::function<void()>> commands;
}  // namespace

void SetCommand(uint16_t code, std::function<void()> proc) { commands[code] = std::move(proc); }

void DispatchCommand(uint16_t code) {
  // Stop is handled before the lookup, so it needs no entry in the table.
  if (code == cmd::Stop) NormalEnd();
  auto it = commands.find(code);
  if (it != commands.end() && it->second) {
    auto proc = it->second;  // a command may register others
    proc();
  }
}

void ClearCommands() { commands.clear(); }
