#pragma once
// The command dispatcher of the main menu. Each subsystem supplies its
// commands by code (Register_Subsystems); a code without a command does nothing.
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
