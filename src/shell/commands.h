#pragma once
// The command dispatcher of the main menu. The commands stay a table filled
// in at start-up (RegisterSubsystems) rather than calls, so that a test can
// put a command of its own in place; a code without a command does nothing.
#include <cstdint>
#include <functional>

namespace cmd {
constexpr uint16_t Enter = 600, Modify = 601, Delete = 602;
constexpr uint16_t Characteristics = 700, Mono = 701, Colour = 702, Names = 710;
constexpr uint16_t Printer = 800, SystemInfo = 820, Reorganise = 830, Stop = 900;
}  // namespace cmd

void SetCommand(uint16_t code, std::function<void()> proc);
void DispatchCommand(uint16_t code);
void ClearCommands();

// Fills in the command of every subsystem: selection, lookup, maintenance,
// printer choice, colour schemes, system information and reorganisation.
void RegisterSubsystems();
