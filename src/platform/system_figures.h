#pragma once
// The figures of the machine that the system information window shows: the
// size and free space of the file system that holds the current directory
// (where the database lives), the version of the running kernel, and the
// memory still available to the program. Tests put in figures of their own.
#include <cstdint>
#include <functional>

struct SystemFigures {
  uint64_t DiskTotal = 0;  // bytes
  uint64_t DiskFree = 0;   // bytes an ordinary user may still fill
  int KernelMajor = 0, KernelMinor = 0;
  uint64_t MemoryFree = 0;  // bytes
};

// Measures the figures now; one that cannot be measured is 0.
SystemFigures Measure_System();

// What the system information asks; Measure_System unless a test replaced it.
extern std::function<SystemFigures()> System_Figures;
